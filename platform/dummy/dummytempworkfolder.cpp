/*
 * Makes the work folder under the system's temporary directory, numbering candidates until one can
 * be created.
 */
#include "platform/tempworkfolder.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace ts::platform {
namespace {

namespace fs = std::filesystem;

// create_directory reports an existing name, so a name taken meanwhile is skipped, never shared.
fs::path makeUniqueFolder(const fs::path& parent)
{
    // Shared by all calls in this process, so threads never try the same number; names left by
    // other processes are skipped by the loop.
    static std::atomic<unsigned> counter{0};
    std::error_code error;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path candidate = parent / ("tapseek-dummy-" + std::to_string(++counter));
        if (fs::create_directory(candidate, error)) {
            fs::permissions(candidate, fs::perms::owner_all, error);
            return candidate;
        }
    }
    // A name already taken by a folder sets no error, so file_exists stands in for it.
    throw std::system_error(error ? error : std::make_error_code(std::errc::file_exists),
                            "cannot create a work folder");
}

} // namespace

TempWorkFolder::TempWorkFolder()
{
    std::error_code error;
    const fs::path parent = fs::temp_directory_path(error);
    if (error) {
        throw std::system_error(error, "cannot create a work folder");
    }
    // The closing slash is required: file() appends the name directly to the path.
    m_path = makeUniqueFolder(parent).string() + "/";
}

} // namespace ts::platform
