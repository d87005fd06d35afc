/*
 * Walks titles character by character through one strict UTF-8 decoder and tests each code point
 * against a table of hidden ranges and a short list of forbidden visible characters. Filtering
 * cuts at the first hit of either kind, while the hidden check ignores the visible ones.
 */
#include "catalogue/titlefilter.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ts {
namespace {

constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The character at pos, advancing pos; kNotUtf8 (one byte consumed) where the bytes are no shortest-form UTF-8.
char32_t decodeAt(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and from
    // 0xF5 on the value would exceed U+10FFFF.
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return kNotUtf8;
    }
    // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kNotUtf8;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Indexed by length: a smaller value would have fitted a shorter form. E0 80 80 decodes to 0,
    // below 0x800, and is refused.
    static constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return kNotUtf8;
    }
    pos += length;
    return c;
}

// Controls (Cc), format characters (Cf), line and paragraph separators (Zl, Zp) and spaces (Zs) other than the
// blank, as Unicode 15 lists them.
constexpr std::array<std::pair<char32_t, char32_t>, 24> kHidden{{
    {0x0000, 0x001F},   {0x007F, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x1680, 0x1680},
    {0x180E, 0x180E},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x2064},   {0x2066, 0x206F},
    {0x3000, 0x3000},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE007F},
}};

bool isHidden(char32_t c)
{
    return c == kNotUtf8 || std::any_of(kHidden.begin(), kHidden.end(),
                                        [c](const auto& range) { return c >= range.first && c <= range.second; });
}

bool isForbiddenVisible(char32_t c)
{
    // The range test must come before the cast: U+012A cut to one byte would be 0x2A, the
    // asterisk.
    return c < 0x80 && std::string_view("\"*/<>?\\|]").find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::string filterTitle(std::string_view title)
{
    for (std::size_t pos = 0; pos < title.size();) {
        // decodeAt moves pos past the character, so the cut needs the position before it.
        const std::size_t start = pos;
        const char32_t c = decodeAt(title, pos);
        if (isForbiddenVisible(c) || isHidden(c)) {
            return std::string(title.substr(0, start));
        }
    }
    return std::string(title);
}

bool hasHiddenCharacter(std::string_view title)
{
    for (std::size_t pos = 0; pos < title.size();) {
        if (isHidden(decodeAt(title, pos))) {
            return true;
        }
    }
    return false;
}

} // namespace ts
