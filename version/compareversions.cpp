/*
 * Compares two dotted version texts part by part from the left. The result is 0 for equal, 1 when
 * the offered one is higher and 2 otherwise, which includes empty or unreadable text. The first
 * pair that differs or is no number decides, and later parts are not looked at.
 */
#include "version/compareversions.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace ts {
namespace {

// The parts are views into the caller's text, which must outlive them. "1..2" gives an empty
// middle part, which wholeNumber refuses.
std::vector<std::string_view> dottedParts(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (std::size_t dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.')) {
        parts.push_back(text.substr(0, dot));
        text.remove_prefix(dot + 1);
    }
    parts.push_back(text);
    return parts;
}

// The digits without leading zeros, so that numbers of any length compare by length and then by digits.
std::optional<std::string_view> wholeNumber(std::string_view part)
{
    if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // For zeros alone the search gives npos, which min turns into the length; "0" and "000" both
    // become empty and so equal.
    return part.substr(std::min(part.find_first_not_of('0'), part.size()));
}

// The result of comparing one pair of parts, or nothing when they are equal.
std::optional<int> compareParts(std::string_view running, std::string_view offered)
{
    const auto a = wholeNumber(running);
    const auto b = wholeNumber(offered);
    if (!a || !b) {
        return 2;
    }
    // More digits mean a larger number: 9 against 10 gives 1.
    if (a->size() != b->size()) {
        return a->size() < b->size() ? 1 : 2;
    }
    if (*a != *b) {
        return *a < *b ? 1 : 2;
    }
    return std::nullopt;
}

} // namespace

int compareVersions(std::string_view running, std::string_view offered)
{
    if (running.empty() || offered.empty()) {
        return 2;
    }
    const auto runningParts = dottedParts(running);
    const auto offeredParts = dottedParts(offered);
    const std::size_t count = std::max(runningParts.size(), offeredParts.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The shorter version is filled up with zeros: 1.2 equals 1.2.0, and 1.2 against 1.2.1
        // gives 1.
        const std::string_view a = i < runningParts.size() ? runningParts[i] : "0";
        const std::string_view b = i < offeredParts.size() ? offeredParts[i] : "0";
        if (const auto result = compareParts(a, b)) {
            return *result;
        }
    }
    return 0;
}

} // namespace ts
