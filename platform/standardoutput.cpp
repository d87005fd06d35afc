/*
 * Writes to standard output and flushes, so the answer appears at once.
 */
#include "platform/programoutput.h"

#include <iostream>

namespace ts::platform {

void printAnswer(const std::string& text)
{
    std::cout << text << std::flush;
}

} // namespace ts::platform
