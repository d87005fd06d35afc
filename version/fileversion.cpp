/*
 * Turns the version record of an executable into one line of text, the numbers first and then the
 * words of the flags set, or a fixed word when there is no record.
 */
#include "version/fileversion.h"

#include "version/versionrecordfile.h"

#include <cstdint>

namespace ts {
namespace {

struct FlagWord {
    std::uint32_t bit;
    const char* word;
};

// The order in which the words follow the numbers.
constexpr FlagWord flagWords[] = {
    {versionflag::debug, " debug"},
    {versionflag::prerelease, " beta"},
    {versionflag::privateBuild, " private"},
    {versionflag::specialBuild, " special"},
};

std::string versionText(const VersionRecord& record)
{
    std::string text = std::to_string(record.numbers[0]);
    for (std::size_t i = 1; i < 4; ++i) {
        text += '.' + std::to_string(record.numbers[i]);
    }
    for (const FlagWord& flag : flagWords) {
        if ((record.flags & flag.bit) != 0) {
            text += flag.word;
        }
    }
    return text;
}

} // namespace

std::string fileVersionText(const std::string& path)
{
    const auto record = readVersionRecord(path);
    return record ? versionText(*record) : "NoVersionInfo";
}

} // namespace ts
