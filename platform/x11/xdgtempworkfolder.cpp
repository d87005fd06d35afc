/*
 * Makes a new work folder on construction and keeps its path, with a closing slash, in m_path; a
 * failure throws, so an existing object has its folder.
 */
#include "common/fileownership.h"
#include "platform/tempworkfolder.h"
#include "platform/x11/xdgbasedirectories.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace ts::platform {
namespace {

// $XDG_RUNTIME_DIR only when nobody else can enter it; mkdtemp makes the name unique anywhere else.
std::string parentFolder()
{
    const std::string runtime = QFile::encodeName(xdgRuntimeDir()).toStdString();
    if (!runtime.empty() && isPrivateFolder(runtime)) {
        return runtime;
    }
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

} // namespace

TempWorkFolder::TempWorkFolder()
{
    std::string pattern = parentFolder();
    // parentFolder never returns an empty string, so back() is valid.
    if (pattern.back() != '/') {
        pattern += '/';
    }
    pattern += "tapseek-XXXXXX";
    // mkdtemp writes the final name over the six X, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot create a work folder");
    }
    m_path = std::string(buffer.data()) + "/";
}

} // namespace ts::platform
