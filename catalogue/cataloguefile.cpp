/*
 * Maps engines to sections of an ini file and back. The object keeps nothing but the path: each
 * reading method loads the document afresh, and each changing method loads it for update, alters
 * it in memory and saves it once. Changes made through another object are therefore seen by the
 * next call, but two calls in a row are two separate passes over the file.
 */
#include "catalogue/cataloguefile.h"

#include "catalogue/enginekeywords.h"
#include "common/inifile.h"
#include "common/textcodec.h"

#include <unordered_set>

namespace ts {
namespace {

// Returns nullopt only for a key that is not there; a raw value goes through the profile rules
// first, so callers do not see the text as it stands in the file.
std::optional<std::string> keyValue(const IniSection& section, std::string_view key)
{
    const auto raw = section.rawValue(key);
    return raw ? std::optional<std::string>(IniFile::profileValue(*raw)) : std::nullopt;
}

// Only 0 disables: a missing key or a value that is no number leaves the engine enabled.
bool isEnabled(const IniSection& section)
{
    const auto status = keyValue(section, CatalogueFile::kStatus);
    // "0" gives false; "1" and "2" give true, and so does "abc", for which the fallback 1 steps
    // in.
    return !status || IniFile::parseInteger(*status).value_or(1) != 0;
}

SearchEngine engineOf(const IniSection& section)
{
    SearchEngine engine;
    engine.title = section.name();
    engine.url = keyValue(section, CatalogueFile::kUrl);
    engine.picture = keyValue(section, CatalogueFile::kPicture);
    engine.coding = keyValue(section, CatalogueFile::kCoding);
    engine.enabled = isEnabled(section);
    engine.keywords = keywords::parse(keyValue(section, CatalogueFile::kKeywords).value_or(std::string()));
    return engine;
}

// A missing URL, PIC or CODING is written as an empty string, so the difference between missing
// and empty that engineOf keeps does not survive a load() followed by writeBack().
void writeEngineKeys(IniSection& section, const SearchEngine& engine)
{
    section.setValue(CatalogueFile::kUrl, engine.url.value_or(std::string()));
    section.setValue(CatalogueFile::kStatus, engine.enabled ? "1" : "0");
    section.setValue(CatalogueFile::kPicture, engine.picture.value_or(std::string()));
    section.setValue(CatalogueFile::kCoding, engine.coding.value_or(std::string()));
    if (!engine.keywords.empty()) {
        section.setValue(CatalogueFile::kKeywords, keywords::join(engine.keywords));
    }
}

} // namespace

CatalogueFile::CatalogueFile(const std::string& dataFolder) : m_path(dataFolder + kFileName) {}

// Every lookup by title finds the first of several equal titles, so only that one is listed.
std::vector<SearchEngine> CatalogueFile::load() const
{
    const IniDocument document = IniFile(m_path).load();
    std::vector<SearchEngine> engines;
    engines.reserve(document.sections().size());
    std::unordered_set<std::string> seen;
    for (const IniSection& section : document.sections()) {
        // Folded titles are compared, so "Google" followed by "GOOGLE" lists only the first, with
        // the spelling and keys of that first section.
        if (seen.insert(text::foldCase(section.name())).second) {
            engines.push_back(engineOf(section));
        }
    }
    return engines;
}

std::string CatalogueFile::sectionTitle(std::string_view title)
{
    return std::string(text::trimBlanks(title));
}

bool CatalogueFile::titleExists(std::string_view title) const
{
    // The loaded document is a temporary that lives until the end of this statement, so the
    // pointer may be compared here but not kept.
    return IniFile(m_path).load().findSection(sectionTitle(title)) != nullptr;
}

// Only the keys passed in are set; other keys of an existing section are not touched. All of them
// go out with a single save.
void CatalogueFile::writeEngine(std::string_view title,
                                const std::vector<std::pair<std::string, std::string>>& keys) const
{
    const IniFile file(m_path);
    IniDocument document = file.loadForUpdate();
    IniSection& section = document.ensureSection(sectionTitle(title));
    for (const auto& [key, value] : keys) {
        section.setValue(key, value);
    }
    file.save(document);
}

void CatalogueFile::renameEngine(std::string_view oldTitle, std::string_view newTitle) const
{
    const IniFile file(m_path);
    IniDocument document = file.loadForUpdate();
    // An unknown title returns before save(), so the file is not rewritten for nothing. The caller
    // is not told.
    if (document.findSection(sectionTitle(oldTitle)) == nullptr) {
        return;
    }
    document.renameSection(sectionTitle(oldTitle), sectionTitle(newTitle));
    file.save(document);
}

void CatalogueFile::removeEngine(std::string_view title) const
{
    const IniFile file(m_path);
    IniDocument document = file.loadForUpdate();
    // As with renaming, a title that is not in the file ends the call without a write.
    if (document.findSection(sectionTitle(title)) == nullptr) {
        return;
    }
    document.removeSection(sectionTitle(title));
    file.save(document);
}

// One read and one write whatever the size. A title given twice shares one section, as separate writes of
// its keys would; only then is the document searched.
void CatalogueFile::writeBack(const std::vector<SearchEngine>& engines) const
{
    const IniFile file(m_path);
    IniDocument document = file.loadForUpdate();
    // Engines of the file that are not in the list are gone after this, so a caller that wants to
    // keep them must merge them in first, as CatalogueModel::writeBack() does.
    document.clearSections();
    std::unordered_set<std::string> written;
    for (const SearchEngine& engine : engines) {
        // For the titles "A", "B", "A" the first two are appended without a search; the third goes
        // through ensureSection, and its values replace those the first "A" wrote.
        const bool isNew = written.insert(text::foldCase(engine.title)).second;
        IniSection& section = isNew ? document.appendSection(engine.title) : document.ensureSection(engine.title);
        writeEngineKeys(section, engine);
    }
    file.save(document);
}

std::optional<std::string> CatalogueFile::readKey(std::string_view title, std::string_view key) const
{
    // Held in a local because section points into it. A missing engine and a missing key both come
    // back as nullopt.
    const IniDocument document = IniFile(m_path).load();
    const IniSection* section = document.findSection(sectionTitle(title));
    return section != nullptr ? keyValue(*section, key) : std::nullopt;
}

} // namespace ts
