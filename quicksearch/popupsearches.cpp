#include "quicksearch/popupsearches.h"

#include "common/settingsfile.h"
#include "language/messagekeys.h"
#include "platform/platform.h"
#include "quicksearch/modulemessages.h"
#include "quicksearch/qtext.h"
#include "quicksearch/standardsearch.h"

#include <algorithm>
#include <optional>

namespace ts::quicksearch {

PopupSearches::PopupSearches(const CallContext& context, platform::Platform& platform)
    : m_context(context), m_platform(platform)
{}

void PopupSearches::searchWith(const SearchEngine& engine, const QString& text, const search::SearchOptions& options)
{
    const std::string searchText = limitedSearchText(m_context, *m_platform.windows, toUtf8(text));
    const std::string url = engine.url.value_or(SettingsFile::kMissingText);
    const std::string coding = engine.coding.value_or(SettingsFile::kMissingText);
    if (search::isDirectAddressTemplate(url)) {
        openDirectAddress(searchText);
    } else {
        openEngineAddress(m_context, m_platform, url, search::buildSearchUrl(url, coding, searchText, &options));
    }
}

void PopupSearches::searchWithAll(const std::vector<const SearchEngine*>& engines, const QString& text,
                                  const search::SearchOptions& options)
{
    const std::string searchText = limitedSearchText(m_context, *m_platform.windows, toUtf8(text));
    std::vector<std::string> addresses;
    for (const SearchEngine* engine : engines) {
        const std::string url = engine->url.value_or(SettingsFile::kMissingText);
        if (search::isDirectAddressTemplate(url)) {
            openDirectAddress(searchText);
        } else {
            addresses.push_back(
                search::buildSearchUrl(url, engine->coding.value_or(SettingsFile::kMissingText), searchText, &options));
        }
    }
    // Members whose address is no web address are asked about once for the whole group, as a single one is.
    const auto notWeb = [](const std::string& address) {
        return !search::isWebAddress(address);
    };
    if (std::any_of(addresses.begin(), addresses.end(), notWeb) &&
        !askLibraryQuestion(m_context, language::kOpenNotWeb, std::string(), *m_platform.windows)) {
        addresses.erase(std::remove_if(addresses.begin(), addresses.end(), notWeb), addresses.end());
    }
    openAllInBrowser(m_context, m_platform, addresses);
}

void PopupSearches::searchStandard(const QString& fieldText)
{
    runStandardSearch(m_context, m_platform, fieldText);
}

// The page speaks the popup's language, chosen as its language file is: index 0 German, any other English.
void PopupSearches::openHelp()
{
    const bool german = SettingsFile(m_context.dataFolder).language() == 0;
    openInBrowser(m_context, m_platform, m_context.programFolder + (german ? "ts_help.htm" : "ts_help_en.htm"));
}

void PopupSearches::copyEditedText(const QString& text)
{
    if (text != m_captured) {
        m_platform.selection->copyToClipboard(text);
    }
}

// The marked text may come from anybody: what is no web or mail address is refused rather than handed to a
// program that the desktop keeps for files or other schemes.
void PopupSearches::openDirectAddress(const std::string& text)
{
    if (const std::optional<std::string> address = search::makeDirectAddress(text)) {
        openInBrowser(m_context, m_platform, *address);
    } else {
        showLibraryMessage(m_context, language::kNotAnAddress, *m_platform.windows);
    }
}

} // namespace ts::quicksearch
