/*
 * Answers ownership questions from lstat, so a link is judged as a link and fails. Making a
 * private folder creates what is missing, checks kind and owner, closes the mode if needed and
 * then checks again.
 */
#include "common/fileownership.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace ts {
namespace {

bool makeFolderWithParents(const std::string& path)
{
    // Starting at size - 2 skips a trailing slash: "/a/b/" yields the parent "/a".
    const auto slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    if (slash != std::string::npos && slash > 0) {
        const std::string parent = path.substr(0, slash);
        struct stat st {};
        if (::stat(parent.c_str(), &st) != 0 && !makeFolderWithParents(parent)) {
            return false;
        }
    }
    // Made closed from the start, so nobody can slip in between the making and a chmod.
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

bool isPrivateFolder(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

bool makePrivateFolder(const std::string& path)
{
    // EEXIST counts as made even when a file or link has the name, so the lstat below must decide.
    if (path.empty() || !makeFolderWithParents(path)) {
        return false;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        return false;
    }
    return ((st.st_mode & 077) == 0 || ::chmod(path.c_str(), 0700) == 0) && isPrivateFolder(path);
}

bool isChangeableOnlyBy(const std::string& path, std::uint32_t user)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode) && (st.st_uid == 0 || st.st_uid == user) &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool isChangeableOnlyByTheUser(const std::string& path)
{
    // This takes the real user, whereas the private folder checks compare with the effective one.
    return isChangeableOnlyBy(path, ::getuid());
}

} // namespace ts
