/*
 * Gives the fuzz targets a real directory for their input files and a way to stop at a broken
 * property. The constructor creates a uniquely named folder below the base folder, and put and
 * remove work on names inside it. processFolder hands out the same folder on each call, so files
 * stay from one input to the next until they are overwritten or removed.
 */
#include "fuzzfolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ts::fuzz {
namespace {

// libFuzzer may end the process without running destructors, so scripts/fuzz.sh names a folder of its own
// to clear afterwards.
std::string baseFolder()
{
    const char* chosen = std::getenv("TS_FUZZ_TMPDIR");
    // A variable that is set but empty counts as not set, here and for TMPDIR below.
    if (chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    struct stat st {};
    if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

} // namespace

FuzzFolder::FuzzFolder()
{
    const std::string templ = baseFolder() + "/tapseek-fuzz-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(templ.begin(), templ.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = std::string(buffer.data()) + "/";
}

FuzzFolder::~FuzzFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void FuzzFolder::put(std::string_view name, std::string_view bytes) const
{
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write fuzz input " + file(name));
    }
}

void FuzzFolder::remove(std::string_view name) const
{
    std::error_code ec;
    std::filesystem::remove(file(name), ec);
}

const FuzzFolder& processFolder()
{
    static const FuzzFolder folder;
    return folder;
}

void fail(std::string_view property, std::string_view detail)
{
    // A string_view need not end in a null byte, so the length is passed as the precision.
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(property.size()), property.data());
    if (!detail.empty()) {
        std::fprintf(stderr, "  detail: %.*s\n", static_cast<int>(detail.size()), detail.data());
    }
    std::abort();
}

} // namespace ts::fuzz
