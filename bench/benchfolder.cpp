/*
 * Gives a benchmark its own temporary folder and reads files from the data folder named at compile
 * time.
 */
#include "benchfolder.h"

#include "common/wholefile.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace ts::bench {

BenchFolder::BenchFolder()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    const std::string templ = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tapseek-bench-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable copy ending in a null.
    std::vector<char> buffer(templ.begin(), templ.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = std::string(buffer.data()) + "/";
}

BenchFolder::~BenchFolder()
{
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string shippedFile(std::string_view name)
{
    const std::string path = std::string(TS_DATA_DIR) + "/" + std::string(name);
    auto bytes = readWholeFile(path);
    if (!bytes) {
        throw std::runtime_error("missing " + path);
    }
    return *bytes;
}

} // namespace ts::bench
