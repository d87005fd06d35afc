#pragma once

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The tests run as root, whom no permission bit stops. A write that must fail is therefore done in a forked
// child that has become the unprivileged user 65534; the child reports back one line of text through a pipe.
namespace ts::test {

inline constexpr uid_t kNobody = 65534;

namespace detail {

inline void writeAllTo(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

inline std::string readAllFrom(int fd)
{
    std::string text;
    char buffer[512];
    for (ssize_t n = 0; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

[[noreturn]] inline void runChild(int fd, const std::function<std::string()>& work)
{
    std::string report;
    const bool isRoot = ::geteuid() == 0;
    if (isRoot && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
        report = "could not drop privileges";
    } else {
        try {
            report = work();
        } catch (const std::exception& e) {
            report = std::string("exception: ") + e.what();
        }
    }
    writeAllTo(fd, report);
    ::close(fd);
    ::_exit(0);
}

} // namespace detail

// Runs work as user 65534 (or as the unprivileged user the tests already run as) in a child process and returns what it
// returned, or "exception: <what>".
inline std::string runUnprivileged(const std::function<std::string()>& work)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return "pipe failed";
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return "fork failed";
    }
    if (pid == 0) {
        ::close(fds[0]);
        detail::runChild(fds[1], work);
    }
    ::close(fds[1]);
    std::string report = detail::readAllFrom(fds[0]);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        report += " (child ended abnormally)";
    }
    return report;
}

// A temporary test folder is private to root (0700); the unprivileged child must be able to pass through it.
inline void makeTraversable(const std::string& folder)
{
    ::chmod(folder.c_str(), 0755);
}

inline std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline mode_t permissionBits(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace ts::test
