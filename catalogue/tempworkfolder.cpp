/*
 * Picks a parent folder, has mkdtemp make a fresh folder in it and removes that folder with the
 * object.
 */
#include "catalogue/tempworkfolder.h"

#include "common/fileownership.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace ts {
namespace {

std::string parentFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative value, or a folder that others may enter, falls through to the temporary folder.
    if (runtime != nullptr && runtime[0] == '/' && isPrivateFolder(runtime)) {
        return runtime;
    }
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

} // namespace

TempWorkFolder::TempWorkFolder()
{
    std::string pattern = parentFolder();
    if (pattern.back() != '/') {
        pattern += '/';
    }
    pattern += "tapseek-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable buffer with a closing
    // null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot create a work folder");
    }
    m_path = std::string(buffer.data()) + "/";
}

// remove_all does not follow links, so a link planted in the folder cannot lead the removal elsewhere.
TempWorkFolder::~TempWorkFolder()
{
    // With an error code remove_all reports failures without throwing a filesystem error from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace ts
