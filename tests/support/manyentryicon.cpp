/*
 * Puts a 6-byte header and identical 16-byte directory entries in front of a single copy of the
 * picture, so another entry costs 16 bytes however large the picture is.
 */
#include "manyentryicon.h"

namespace ts::test {
namespace {

void appendLittleEndian(QByteArray& bytes, int at, quint32 value)
{
    for (int b = 0; b < 4; ++b) {
        bytes[at + b] = static_cast<char>((value >> (8 * b)) & 0xFF);
    }
}

} // namespace

QByteArray iconOfManyEntries(const QByteArray& picture, int entries, int side)
{
    QByteArray icon("\0\0\1\0", 4);
    icon += static_cast<char>(entries & 0xFF);
    icon += static_cast<char>((entries >> 8) & 0xFF);
    // The picture follows the directory: with 3 entries it starts at 6 + 48 = 54.
    const auto offset = static_cast<quint32>(6 + 16 * entries);
    for (int i = 0; i < entries; ++i) {
        QByteArray entry(16, '\0');
        entry[0] = static_cast<char>(side & 0xFF);
        entry[1] = static_cast<char>(side & 0xFF);
        appendLittleEndian(entry, 8, static_cast<quint32>(picture.size()));
        appendLittleEndian(entry, 12, offset);
        icon += entry;
    }
    return icon + picture;
}

} // namespace ts::test
