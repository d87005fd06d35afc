#pragma once

#include <string>
#include <string_view>

namespace ts::bench {

// A private folder for one benchmark, removed with its content afterwards. Made under TMPDIR (default /tmp),
// so the saves measured go to the disk the user's data folder would be on.
class BenchFolder {
public:
    BenchFolder();
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // Ends with "/".
    const std::string& path() const { return m_path; }
    std::string file(std::string_view name) const { return m_path + std::string(name); }

private:
    std::string m_path;
};

// A file of the shipped data folder, whole.
std::string shippedFile(std::string_view name);

} // namespace ts::bench
