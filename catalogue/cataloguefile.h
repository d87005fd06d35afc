#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ts {

// One engine as stored: a missing key stays empty (nullopt), so each reader applies its own default.
struct SearchEngine {
    std::string title;
    std::optional<std::string> url;
    std::optional<std::string> picture;
    std::optional<std::string> coding;
    bool enabled = true;
    // Short names that choose the engine from the keyboard ("w" in "w Kaffee"); none for most engines.
    std::vector<std::string> keywords = {};
};

// se_data.dat in the data folder: one section per engine, named by its title, in catalogue order.
class CatalogueFile {
public:
    static constexpr const char* kFileName = "se_data.dat";
    static constexpr const char* kUrl = "URL";
    static constexpr const char* kPicture = "PIC";
    static constexpr const char* kCoding = "CODING";
    static constexpr const char* kStatus = "Status";
    // Written only for an engine that has keywords, so a catalogue without them looks as it always did; readers
    // that do not know the key pass it over.
    static constexpr const char* kKeywords = "KEYWORDS";

    // dataFolder ends with a path delimiter.
    explicit CatalogueFile(const std::string& dataFolder);

    const std::string& path() const { return m_path; }

    // A title as the file finds it again once it is a section name: blanks and tabs at either end are not part of
    // the name. Every method below takes its titles so, which keeps " Google" from slipping past "Google" as
    // another engine.
    static std::string sectionTitle(std::string_view title);

    std::vector<SearchEngine> load() const;
    bool titleExists(std::string_view title) const;
    // Writes the keys in the given order into the engine's section, made at the end of the file if needed.
    void writeEngine(std::string_view title, const std::vector<std::pair<std::string, std::string>>& keys) const;
    void renameEngine(std::string_view oldTitle, std::string_view newTitle) const;
    void removeEngine(std::string_view title) const;
    // Replaces the file by the engines in order, each with URL, Status, PIC and CODING, and KEYWORDS where it has
    // any.
    void writeBack(const std::vector<SearchEngine>& engines) const;
    // The value of one key of one engine, by the profile rules; nullopt when missing.
    std::optional<std::string> readKey(std::string_view title, std::string_view key) const;

private:
    std::string m_path;
};

} // namespace ts
