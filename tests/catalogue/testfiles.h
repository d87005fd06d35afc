/*
 * Reads and writes whole files in binary mode, so line ends and other bytes stay as they are.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace ts::test {

inline std::string readFile(const std::string& path)
{
    // A missing file reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

} // namespace ts::test
