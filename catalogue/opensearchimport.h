#pragma once

#include "catalogue/usermessage.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace ts {

// What an import from the plugin directory gives the engine form: the fields to fill (nothing for a field that
// stays as it is) and the messages to show one after the other.
struct OpenSearchImport {
    std::optional<std::string> title;
    std::optional<std::string> url;
    std::optional<std::string> picturePath;
    std::vector<UserMessage> messages;
};

// Markup and character references turned into plain text by Qt's rich text reader.
std::string htmlToPlainText(const std::string& html);

// Fetches the description at address (as typed) and cuts the engine out of it, then downloads its icon to
// iconPath ("ts.ico" in a work folder that the editor keeps until Save or Cancel).
OpenSearchImport importOpenSearch(const QString& address, const std::string& iconPath);

} // namespace ts
