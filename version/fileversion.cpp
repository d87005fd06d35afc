#include "version/fileversion.h"

#include "version/elfsection.h"
#include "version/littleendian.h"
#include "version/versionrecord.h"

#include <cstdint>
#include <optional>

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

std::optional<VersionRecord> readVersionRecord(const std::string& path)
{
    const auto bytes = readElfSection(path, versionRecordSection, sizeof(VersionRecord));
    if (!bytes || bytes->compare(0, sizeof versionRecordMagic, versionRecordMagic, sizeof versionRecordMagic) != 0) {
        return std::nullopt;
    }
    VersionRecord record{};
    for (std::size_t i = 0; i < 4; ++i) {
        record.numbers[i] =
            static_cast<std::uint16_t>(readLittleEndian(*bytes, offsetof(VersionRecord, numbers) + 2 * i, 2));
    }
    record.flags = static_cast<std::uint32_t>(readLittleEndian(*bytes, offsetof(VersionRecord, flags), 4));
    return record;
}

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
