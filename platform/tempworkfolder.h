#pragma once

#include <string>

namespace ts::platform {

// A private folder for the work files of one operation, removed with its contents when the object goes. Its
// name is made unique by the system, and nobody but the user can enter it, plant a file or a link in it.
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

} // namespace ts::platform
