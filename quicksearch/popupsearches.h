#pragma once

#include "catalogue/cataloguefile.h"
#include "quicksearch/callcontext.h"
#include "quicksearch/searchurl.h"

#include <QString>
#include <string>
#include <vector>

namespace ts::platform {
struct Platform;
}

namespace ts::quicksearch {

// What the popup's clicks and keys open: an engine's search, the standard search, a marked address or the help.
class PopupSearches {
public:
    PopupSearches(const CallContext& context, platform::Platform& platform);

    // The text as the popup captured it, before the user changed anything.
    void setCapturedText(const QString& text) { m_captured = text; }

    // The engine's address for the text (cut to the longest search text, with a message), or the text itself
    // when the engine opens addresses directly.
    void searchWith(const SearchEngine& engine, const QString& text, const search::SearchOptions& options);
    // Each engine's address for the text, handed to the opener in the given order; an engine that opens addresses
    // directly opens the text on its own.
    void searchWithAll(const std::vector<const SearchEngine*>& engines, const QString& text,
                       const search::SearchOptions& options);
    void searchStandard(const QString& fieldText);
    // The help page of the active language.
    void openHelp();
    // The marked text is still where the user marked it, and the clipboard holds what the user copied last; only
    // a text changed in the popup would be lost without a copy.
    void copyEditedText(const QString& text);

private:
    void openDirectAddress(const std::string& text);

    CallContext m_context;
    platform::Platform& m_platform;
    QString m_captured;
};

} // namespace ts::quicksearch
