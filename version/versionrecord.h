#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ts {

// The version of an executable, embedded by the build (cmake/VersionRecord.cmake) in a section of its own, so
// fileVersionText can read it from the file without running the program. The file holds it little endian.
struct VersionRecord {
    char magic[8];
    std::uint16_t numbers[4];
    std::uint32_t flags;
};

inline constexpr char versionRecordSection[] = ".tapseek_version";
inline constexpr char versionRecordMagic[8] = {'T', 'S', 'V', 'R', 'E', 'C', '0', '1'};

// The bit values of the Windows file flags, so a record means the same wherever it was made.
namespace versionflag {
inline constexpr std::uint32_t debug = 1;
inline constexpr std::uint32_t prerelease = 2;
inline constexpr std::uint32_t privateBuild = 8;
inline constexpr std::uint32_t specialBuild = 32;
} // namespace versionflag

// The reader decodes the fields by these offsets, whatever the compiler would do with the struct.
static_assert(std::is_standard_layout_v<VersionRecord>);
static_assert(sizeof(VersionRecord) == 20);
static_assert(offsetof(VersionRecord, numbers) == 8);
static_assert(offsetof(VersionRecord, flags) == 16);

constexpr VersionRecord makeVersionRecord(std::uint16_t major, std::uint16_t minor, std::uint16_t patch,
                                          std::uint16_t build, std::uint32_t flags)
{
    VersionRecord record{{}, {major, minor, patch, build}, flags};
    for (std::size_t i = 0; i < sizeof record.magic; ++i) {
        record.magic[i] = versionRecordMagic[i];
    }
    return record;
}

} // namespace ts
