#pragma once

#include "catalogue/searchlinks.h"
#include "catalogue/usermessage.h"

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ts {

// What an import gives the engine form: the fields to fill (nothing for a field that stays as it is) and the
// messages to show one after the other.
struct OpenSearchImport {
    std::optional<std::string> title;
    std::optional<std::string> url;
    std::optional<std::string>
        coding; // "UTF-8" or "ISO 8859-1"; a description read by the marker rules keeps the form's
    std::optional<std::string> picturePath;
    // Where the picture came from, to show instead of the work file's path; empty for a picture inside the
    // description (a data: address).
    std::string pictureOrigin;
    std::vector<UserMessage> messages;
};

// A page that names several descriptions: the index of the one the user chose, nothing when they cancelled.
using PickSearchLink = std::function<std::optional<std::size_t>(const std::vector<opensearch::SearchLink>& links)>;

// Markup and character references turned into plain text by Qt's rich text reader, which is given no way to load
// what the markup names (style sheets, images).
std::string htmlToPlainText(const std::string& html);

// What the user typed, as an address: without a scheme ("duckduckgo.com") it is an https address.
QString webAddressOf(const QString& typed);

// Fetches the description at address (a site's own address will do: its page names the description) and reads the
// engine from it, then stores its icon as an 18 x 18 PNG at iconPath (a file in a work folder that the editor
// keeps until Save or Cancel). A page naming several descriptions asks pick; without pick the first is taken.
OpenSearchImport importOpenSearch(const QString& address, const std::string& iconPath, const PickSearchLink& pick = {});

// An engine found elsewhere (a browser profile) filled in as if imported from its description: the title
// filtered, the "[KEY]" address as given, UTF-8, the icon fetched or decoded from iconAddress.
OpenSearchImport importFoundEngine(const std::string& title, const std::string& url, const std::string& iconAddress,
                                   const std::string& iconPath);

} // namespace ts
