#pragma once

#include "language/messagekeys.h"

#include <string>

namespace ts {

// A message that a catalogue command wants shown. The command never shows it itself: the window decides how
// (a plain message or a foreground box captioned "Tapseek") and looks the text up in its language file.
struct UserMessage {
    std::string prefix; // stands directly before the text, as a title before " schon vorhanden!"
    std::string key;    // language file key; empty for a fixed text
    std::string text;   // the built-in text, or the fixed text

    static UserMessage lookedUp(const language::MessageKey& message, std::string prefix = {})
    {
        return UserMessage{std::move(prefix), message.key, message.builtIn};
    }
    static UserMessage fixed(std::string text) { return UserMessage{{}, {}, std::move(text)}; }

    bool operator==(const UserMessage& other) const
    {
        return prefix == other.prefix && key == other.key && text == other.text;
    }
};

// The text to show: the prefix, then the language file's entry for the key (the built-in text when the file has
// no usable one) or the fixed text. An empty path gives the built-in text.
std::string messageText(const UserMessage& message, const std::string& languageFilePath);

} // namespace ts
