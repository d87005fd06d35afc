/*
 * Replaces substrings in one pass over the input, and converts between stored and shown line
 * breaks with it.
 */
#include "common/textreplace.h"

namespace ts::text {
namespace {

constexpr std::string_view kStoredLineBreak = "~~";
constexpr std::string_view kCrLf = "\r\n";

} // namespace

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    std::size_t pos = 0;
    for (auto hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, pos)) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        // The search resumes behind the match, so "~~~" decodes to CR LF followed by one "~".
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string decodeLineBreaks(std::string_view stored)
{
    return replaceAll(stored, kStoredLineBreak, kCrLf);
}

std::string encodeLineBreaks(std::string_view shown)
{
    // A CR or LF on its own passes through unchanged.
    return replaceAll(shown, kCrLf, kStoredLineBreak);
}

} // namespace ts::text
