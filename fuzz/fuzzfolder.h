#pragma once

#include <string>
#include <string_view>

// Support shared by the fuzz targets: a private folder for the inputs that must be files, and a way to report a
// broken property so that libFuzzer keeps the input.
namespace ts::fuzz {

// A folder for one fuzzer process, removed with its content when the process ends normally. Made on a memory
// file system where there is one, because every save syncs to disk and the fuzzers save thousands of times.
class FuzzFolder {
public:
    FuzzFolder();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    // Ends with "/".
    const std::string& path() const { return m_path; }
    std::string file(std::string_view name) const { return m_path + std::string(name); }
    // A plain write: the input files are fixtures, not saves under test.
    void put(std::string_view name, std::string_view bytes) const;
    void remove(std::string_view name) const;

private:
    std::string m_path;
};

// The folder of this process, made on first use.
const FuzzFolder& processFolder();

// Prints what broke and aborts, so libFuzzer records the input as a crash.
[[noreturn]] void fail(std::string_view property, std::string_view detail = {});

inline void check(bool holds, std::string_view property, std::string_view detail = {})
{
    if (!holds) {
        fail(property, detail);
    }
}

inline std::string_view bytesOf(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace ts::fuzz
