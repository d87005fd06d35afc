/*
 * Checks the directory of an ICO file, picks one of its entries by width and extracts that picture
 * on its own. The bounds of every entry are tested once, in readIconDirectory; entryPicture relies
 * on that and cuts without a further check. An entry must therefore be used with the same bytes it
 * was read from.
 */
#include "catalogue/icondirectory.h"

#include <cstdlib>

namespace ts::icons {
namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

unsigned byteAt(std::string_view bytes, std::size_t at)
{
    // Plain char may be signed; without the cast a byte such as 0x89 would turn into a huge
    // unsigned value.
    return static_cast<unsigned char>(bytes[at]);
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Widened before the shift, so that the fourth byte can move up 24 bits. The bytes 16 01
        // 00 00 (hex) give 0x0116, which is 278. A count above 4 would not fit the result.
        value |= static_cast<std::uint32_t>(byteAt(bytes, at + i)) << (8 * i);
    }
    return value;
}

void putLittleEndian(std::string& out, std::uint32_t value, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

IconEntry entryAt(std::string_view bytes, std::size_t at)
{
    IconEntry entry;
    // 0 stands for 256.
    entry.width = byteAt(bytes, at) == 0 ? 256 : static_cast<int>(byteAt(bytes, at));
    entry.height = byteAt(bytes, at + 1) == 0 ? 256 : static_cast<int>(byteAt(bytes, at + 1));
    entry.size = littleEndian(bytes, at + 8, 4);
    entry.offset = littleEndian(bytes, at + 12, 4);
    entry.directoryAt = at;
    return entry;
}

bool liesInside(const IconEntry& entry, std::size_t total)
{
    // The offset is tested first, so the subtraction cannot wrap; adding offset and size in 32
    // bits could. With 100 bytes in total, offset 90 and size 20 fail because 20 is more than the
    // 10 that remain.
    return entry.size > 0 && entry.offset <= total && entry.size <= total - entry.offset;
}

int distance(const IconEntry& entry, int side)
{
    // Doubling the difference frees the lowest bit to break ties. For side 32, a width of 24
    // scores 17 and a width of 40 scores 16, so the larger wins. Height plays no part.
    return std::abs(entry.width - side) * 2 + (entry.width < side ? 1 : 0);
}

} // namespace

bool looksLikeIco(std::string_view bytes)
{
    return bytes.size() >= kHeaderSize && littleEndian(bytes, 0, 2) == 0 && littleEndian(bytes, 2, 2) == 1;
}

std::optional<std::vector<IconEntry>> readIconDirectory(std::string_view bytes)
{
    if (!looksLikeIco(bytes)) {
        return std::nullopt;
    }
    const std::size_t count = littleEndian(bytes, 4, 2);
    // The whole directory must be present before an entry is read: 64 entries need 6 + 64 * 16 =
    // 1030 bytes.
    if (count == 0 || count > kMaxIconEntries || bytes.size() < kHeaderSize + count * kEntrySize) {
        return std::nullopt;
    }
    std::vector<IconEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const IconEntry entry = entryAt(bytes, kHeaderSize + i * kEntrySize);
        if (!liesInside(entry, bytes.size())) {
            return std::nullopt;
        }
        entries.push_back(entry);
    }
    return entries;
}

std::size_t closestEntry(const std::vector<IconEntry>& entries, int side)
{
    // An empty list also yields 0, which is no valid index then. Lists from readIconDirectory hold
    // at least one entry.
    std::size_t best = 0;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (distance(entries[i], side) < distance(entries[best], side)) {
            best = i;
        }
    }
    return best;
}

std::string entryPicture(std::string_view bytes, const IconEntry& entry)
{
    const std::string_view picture = bytes.substr(entry.offset, entry.size);
    if (isPng(picture)) {
        return std::string(picture);
    }
    // The first 4 bytes, reserved and type, are taken over; the count that follows becomes 1.
    std::string ico(bytes.substr(0, 4));
    putLittleEndian(ico, 1, 2);
    // The entry as the directory states it, but with its picture right behind the one-entry directory.
    ico.append(bytes.substr(entry.directoryAt, 12));
    // The picture now starts at 6 + 16 = 22, whatever offset the entry had in the full file.
    putLittleEndian(ico, static_cast<std::uint32_t>(kHeaderSize + kEntrySize), 4);
    ico.append(picture);
    return ico;
}

bool isPng(std::string_view bytes)
{
    return bytes.substr(0, kPngSignature.size()) == kPngSignature;
}

} // namespace ts::icons
