/*
 * Takes the first 20 bytes of an executable's version section, checks the magic and decodes the
 * fields one by one, so the byte order of the reading machine plays no part.
 */
#include "version/elfsection.h"
#include "version/littleendian.h"
#include "version/versionrecordfile.h"

#include <cstddef>

namespace ts {

std::optional<VersionRecord> readVersionRecord(const std::string& path)
{
    const auto bytes = readElfSection(path, versionRecordSection, sizeof(VersionRecord));
    if (!bytes || bytes->compare(0, sizeof versionRecordMagic, versionRecordMagic, sizeof versionRecordMagic) != 0) {
        return std::nullopt;
    }
    // Only numbers and flags are filled in; magic stays zero in the result.
    VersionRecord record{};
    for (std::size_t i = 0; i < 4; ++i) {
        record.numbers[i] =
            static_cast<std::uint16_t>(readLittleEndian(*bytes, offsetof(VersionRecord, numbers) + 2 * i, 2));
    }
    record.flags = static_cast<std::uint32_t>(readLittleEndian(*bytes, offsetof(VersionRecord, flags), 4));
    return record;
}

} // namespace ts
