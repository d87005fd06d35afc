/*
 * Judges by the name's shape alone, without looking at the file.
 */
#include "common/temporaryname.h"

#include <cstddef>

namespace ts {
namespace {

bool isTemporaryCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

bool isTemporaryName(std::string_view name)
{
    constexpr std::size_t kRandom = 6;
    // The length check comes first: it keeps the index in range and leaves at least one character
    // for the target.
    if (name.size() < kRandom + 2 || name[name.size() - kRandom - 1] != '.') {
        return false;
    }
    const std::string_view random = name.substr(name.size() - kRandom);
    const std::string_view target = name.substr(0, name.size() - kRandom - 1);
    bool mixed = false;
    for (const char c : random) {
        if (!isTemporaryCharacter(c)) {
            return false;
        }
        // In ASCII, digits and capitals come before 'a'.
        mixed = mixed || c < 'a';
    }
    const auto endsWith = [target](std::string_view end) {
        // Strictly longer, so a bare ".dat" is no target.
        return target.size() > end.size() && target.substr(target.size() - end.size()) == end;
    };
    return mixed && (endsWith(".dat") || endsWith(".png") || endsWith(".bmp"));
}

} // namespace ts
