#include "quicksearch/popuptranslation.h"

#include "common/inifile.h"
#include "common/settingsfile.h"
#include "language/messagelookup.h"
#include "quicksearch/componenttable.h"
#include "quicksearch/qtext.h"

namespace ts::quicksearch {
namespace {

constexpr const char* kPopupSection = "ts_form";

std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
    return text;
}

} // namespace

std::vector<TranslationEntry> popupTranslationEntries(const std::string& dataFolder, const std::string& programFolder,
                                                      const std::string& settingsFileName)
{
    const IniFile settings(dataFolder + settingsFileName);
    const int index = settings.readInteger(SettingsFile::kSection, SettingsFile::kLanguage, 0);
    const IniDocument document = IniFile(language::languageFilePath(programFolder, index)).load();
    const IniSection* section = document.findSection(kPopupSection);
    std::vector<TranslationEntry> entries;
    if (section == nullptr) {
        return entries;
    }
    for (const std::string& key : section->keys()) {
        const std::string value = IniFile::profileValue(section->rawValue(key).value_or(std::string_view()));
        const auto dot = key.find('.');
        // A key without a component would name the popup's own property, which the library never sets.
        if (value.empty() || dot == std::string::npos || dot == 0) {
            continue;
        }
        entries.push_back({key.substr(0, dot), key.substr(dot + 1), replaceAll(value, "~~", "\r\n")});
    }
    return entries;
}

void translatePopup(const std::string& dataFolder, const std::string& programFolder,
                    const std::string& settingsFileName, const ComponentTable& components)
{
    for (const TranslationEntry& entry : popupTranslationEntries(dataFolder, programFolder, settingsFileName)) {
        components.setText(entry.component, entry.property, windowText(entry.value));
    }
}

} // namespace ts::quicksearch
