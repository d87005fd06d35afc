#pragma once

#include "catalogue/usermessage.h"

#include <optional>
#include <set>
#include <string>

namespace ts {

// Trouble with the user's own files, each file told once a run: a settings file that cannot be written fails at
// every start step and every hide, and a box for each would bury the program.
class FileProblemReport final {
public:
    // The message for a write that failed; nothing when this file was told before.
    std::optional<UserMessage> writeFailed(const std::string& path);
    // The message for a file that is there but is no regular file (a folder, a FIFO, a device); nothing when it
    // is a file, is missing or was told before.
    std::optional<UserMessage> checkRegular(const std::string& path);

private:
    std::optional<UserMessage> once(const std::string& path, const language::MessageKey& message);

    std::set<std::string> m_told;
};

} // namespace ts
