#pragma once

#include <string>

namespace ts {

struct StartValues;
class UserNotices;

// Where the user's files live: the folders the first argument or the user's configuration folder give, set up
// when missing. A folder that cannot be set up falls back to the program folder, and the user is told.
void decideDataFolder(StartValues& values, const std::string& configHome);

// Before anything reads the user's files: temporary files of a write that was cut short are removed, and a data
// file that is not a regular file is told instead of being passed over without a word.
void checkDataFiles(const StartValues& values, UserNotices& notices);

} // namespace ts
