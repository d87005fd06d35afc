#pragma once

#include <memory>
#include <string>

namespace ts {

// A private folder (mode 0700) for the work files of one operation, removed with its contents when the object
// goes. It lies under $XDG_RUNTIME_DIR when that is a private folder of this user, else in the temporary folder
// under a name that mkdtemp makes unique, so no other user can plant a file or a link in it.
class TempWorkFolder final {
public:
    // Throws std::system_error when no folder can be made.
    TempWorkFolder();
    ~TempWorkFolder();
    TempWorkFolder(const TempWorkFolder&) = delete;
    TempWorkFolder& operator=(const TempWorkFolder&) = delete;

    // Ends with "/".
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

} // namespace ts
