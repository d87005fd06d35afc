#include "common/textcodec.h"

#include <array>
#include <cstdint>

namespace ts::text {
namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined, which decode as C1
// controls the way Windows' own conversion does.
constexpr std::array<char32_t, 32> kHighTable = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t cp1252Char(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighTable[byte - 0x80];
    }
    return byte;
}

int cp1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Length of the valid UTF-8 sequence at pos, or 0 when the bytes there are not one.
std::size_t sequenceLength(std::string_view s, std::size_t pos)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        return 1;
    }
    std::size_t len = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (pos + len > s.size()) {
        return 0;
    }
    char32_t c = b0 & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    return len;
}

// Decodes the character at pos of valid UTF-8 and advances pos; an invalid byte decodes as U+FFFD.
char32_t nextChar(std::string_view s, std::size_t& pos)
{
    const std::size_t len = sequenceLength(s, pos);
    if (len == 0) {
        ++pos;
        return 0xFFFD;
    }
    const auto b0 = static_cast<unsigned char>(s[pos]);
    char32_t c = len == 1 ? b0 : (b0 & (0x7F >> len));
    for (std::size_t i = 1; i < len; ++i) {
        c = (c << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
    }
    pos += len;
    return c;
}

char32_t foldChar(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    switch (c) {
    case 0x0160: // S with caron
    case 0x0152: // OE
    case 0x017D: // Z with caron
        return c + 1;
    case 0x0178: // Y with diaeresis
        return 0x00FF;
    default:
        return c;
    }
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isControlOrBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t len = sequenceLength(bytes, pos);
        if (len == 0) {
            return false;
        }
        pos += len;
    }
    return true;
}

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char b : bytes) {
        appendUtf8(out, cp1252Char(static_cast<unsigned char>(b)));
    }
    return out;
}

std::string utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const int byte = cp1252Byte(nextChar(utf8, pos));
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

std::string decodeFileText(std::string_view bytes)
{
    // Every leading mark goes, not only the first: a mark left in the text would be dropped by the next read
    // after a save, and each save would then change what the file means.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    while (bytes.substr(0, bom.size()) == bom) {
        bytes.remove_prefix(bom.size());
    }
    if (isValidUtf8(bytes)) {
        return std::string(bytes);
    }
    // Line by line: one stray Windows byte in a file written as UTF-8 must not turn every other line into
    // mojibake, which the next write back would then store for good. A line break never lies inside a UTF-8
    // sequence, so cutting at it cannot split a character.
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
        out += isValidUtf8(line) ? std::string(line) : cp1252ToUtf8(line);
        bytes.remove_prefix(line.size());
    }
    return out;
}

std::size_t charCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++count) {
        nextChar(utf8, pos);
    }
    return count;
}

std::string leftChars(std::string_view utf8, std::size_t maxChars)
{
    std::size_t pos = 0;
    for (std::size_t n = 0; n < maxChars && pos < utf8.size(); ++n) {
        nextChar(utf8, pos);
    }
    return std::string(utf8.substr(0, pos));
}

std::string foldCase(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const char32_t c = nextChar(utf8, pos);
        const char32_t folded = foldChar(c);
        if (folded == c) {
            out.append(utf8.substr(start, pos - start));
        } else {
            appendUtf8(out, folded);
        }
    }
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    std::size_t pa = 0;
    std::size_t pb = 0;
    while (pa < a.size() && pb < b.size()) {
        if (foldChar(nextChar(a, pa)) != foldChar(nextChar(b, pb))) {
            return false;
        }
    }
    return pa == a.size() && pb == b.size();
}

std::string asciiLower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    return out;
}

std::string asciiUpper(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 32);
        }
    }
    return out;
}

std::string_view trimControl(std::string_view s)
{
    while (!s.empty() && isControlOrBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isControlOrBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace ts::text
