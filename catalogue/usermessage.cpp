/*
 * Joins prefix and text; without a key the language file is not consulted, and the prefix is never
 * looked up.
 */
#include "catalogue/usermessage.h"

#include "language/messagelookup.h"

namespace ts {

std::string messageText(const UserMessage& message, const std::string& languageFilePath)
{
    if (message.key.empty()) {
        return message.prefix + message.text;
    }
    return message.prefix + language::lookupMessage(languageFilePath, message.text, message.key);
}

} // namespace ts
