/*
 * Splits a path into drive, folder and name, then drops one piece at a time from the front until
 * the caller's measure says the text fits. shortenPath runs the loop and shortenOnce picks the
 * next piece to go. Each step must leave a shorter remainder, or the loop would not end.
 */
#include "app/shortenpath.h"

namespace ts {
namespace {

constexpr std::string_view elision = ".../";
constexpr std::string_view rootedElision = "/.../";

struct PathPieces {
    std::string drive;
    std::string folder;
    std::string name;

    std::string joined() const { return drive + folder + name; }
};

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The folder keeps its closing slash: "C:/a/b" gives "C:", "/a/" and "b". Without a slash the
// whole text is the name, even "C:b".
PathPieces splitPath(std::string_view path)
{
    const std::size_t lastSlash = path.rfind('/');
    const std::size_t nameStart = lastSlash == std::string_view::npos ? 0 : lastSlash + 1;
    PathPieces pieces{{}, std::string(path.substr(0, nameStart)), std::string(path.substr(nameStart))};
    if (pieces.folder.size() >= 2 && isAsciiLetter(pieces.folder[0]) && pieces.folder[1] == ':') {
        pieces.drive = pieces.folder.substr(0, 2);
        pieces.folder.erase(0, 2);
    }
    return pieces;
}

// Drops the first folder that is still shown. Only an earlier ".../" is skipped before it: a folder such as
// ".config" begins with "." as well and is a real folder.
std::string withoutFirstFolder(std::string_view folder)
{
    // Without this case "/" would come back as "/" and the loop in shortenPath would never finish.
    if (folder == "/") {
        return {};
    }
    const bool rooted = startsWith(folder, "/");
    folder.remove_prefix(rooted ? 1 : 0);
    folder.remove_prefix(startsWith(folder, elision) ? elision.size() : 0);
    const std::size_t slash = folder.find('/');
    const std::string rest =
        slash == std::string_view::npos ? std::string() : std::string(elision).append(folder.substr(slash + 1));
    return rooted ? '/' + rest : rest;
}

void shortenOnce(PathPieces& pieces)
{
    // "C:/.../" turns into ".../" in one step, so the drive goes together with the leading slash.
    if (pieces.folder == rootedElision) {
        pieces.drive.clear();
        pieces.folder = elision;
    } else if (!pieces.folder.empty()) {
        pieces.folder = withoutFirstFolder(pieces.folder);
    } else {
        pieces.drive.clear();
    }
}

} // namespace

std::string shortenPath(std::string_view path, const std::function<int(std::string_view)>& measure, int width)
{
    PathPieces pieces = splitPath(path);
    std::string text = pieces.joined();
    // Once drive and folder are empty the name is returned, even if wider than width.
    while ((!pieces.drive.empty() || !pieces.folder.empty()) && measure(text) > width) {
        shortenOnce(pieces);
        text = pieces.joined();
    }
    return text;
}

} // namespace ts
