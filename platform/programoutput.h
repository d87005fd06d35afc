#pragma once

#include <string>

namespace ts::platform {

// Writes an answer of the command line (the usage, the version) where the user who started the program reads
// it. Works before a QCoreApplication exists.
void printAnswer(const std::string& text);

} // namespace ts::platform
