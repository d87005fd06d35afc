#pragma once

#include "catalogue/cataloguefile.h"
#include "common/inifile.h"
#include "common/settingsfile.h"

#include <string>
#include <vector>

// The contents the crash-safety writer saves, generation after generation, and the test expects to find. Every
// generation differs in every value, so a file that mixes two generations or lost its end is seen at once.
namespace ts::test::crashwrites {

inline constexpr int kConfigKeys = 40;
inline constexpr int kEngines = 80;

inline std::string configKey(int index)
{
    return "Key" + std::to_string(index);
}

inline std::string configValue(int index, long generation)
{
    return "g" + std::to_string(generation) + "-" + std::to_string(index) + "-" + std::string(80, 'v');
}

inline std::vector<SearchEngine> catalogueEngines(long generation)
{
    std::vector<SearchEngine> engines;
    engines.reserve(kEngines);
    const std::string tag = std::to_string(generation);
    for (int i = 0; i < kEngines; ++i) {
        SearchEngine engine;
        engine.title = "Engine " + std::to_string(i);
        engine.url = "https://example.org/" + std::to_string(i) + "/search?gen=" + tag + "&q=[KEY]";
        engine.picture = "engine" + std::to_string(i) + "-" + tag + ".png";
        engine.coding = generation % 2 == 0 ? "UTF-8" : "ISO 8859-1";
        engine.enabled = (i + generation) % 3 != 0;
        engines.push_back(std::move(engine));
    }
    return engines;
}

// One save of config.dat: every key of the generation, by a read and a write of the whole file.
inline void saveConfig(const IniFile& file, long generation)
{
    IniDocument document = file.loadForUpdate();
    IniSection& section = document.ensureSection(SettingsFile::kSection);
    for (int i = 0; i < kConfigKeys; ++i) {
        section.setValue(configKey(i), configValue(i, generation));
    }
    file.save(document);
}

} // namespace ts::test::crashwrites
