/*
 * Gives each test a folder of its own and deletes it with its contents when the object ends. The
 * constructor tries names until it has created a new folder, and stores the path with a "/" at its
 * end. Reading and writing then go through file() with names relative to it.
 */
#include "tempfolder.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <windows.h>

// The shared tests' temporary folder, made below the user's temporary folder with "/" between the parts, as the
// program writes paths.
namespace ts::test {
namespace {

// Shared by the whole process and atomic, so folders made at the same time get different numbers.
std::atomic<unsigned> g_count{0};

std::string slashed(std::string path)
{
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

} // namespace

TempFolder::TempFolder()
{
    const std::string base = slashed(std::filesystem::temp_directory_path().string());
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        // Process 412 with the counter at 3 tries "tapseek-test-412-3"; each attempt uses up a
        // number, so a taken name is not tried again.
        const std::string candidate = base + (base.back() == '/' ? "" : "/") + "tapseek-test-" +
                                      std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(g_count++);
        std::error_code error;
        // False for a folder that already exists, so one left by an earlier process is passed over
        // and not adopted.
        if (std::filesystem::create_directory(candidate, error)) {
            m_path = candidate + "/";
            return;
        }
    }
    throw std::runtime_error("no temporary folder");
}

TempFolder::~TempFolder()
{
    // The overload with an error code does not report failures by throwing, which a destructor
    // must not do; a folder that cannot be removed stays behind.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const
{
    // Binary mode keeps the bytes as given; text mode would turn LF into CR LF on Windows.
    std::ofstream out(file(name), std::ios::binary);
    out << bytes;
}

std::string TempFolder::read(const std::string& name) const
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace ts::test
