#include "version/updatecheck.h"

#include "version/compareversions.h"

namespace ts {
namespace {

// Blanks, tabs and line breaks, as the trimming of the page text removes every character up to the blank.
std::string_view trimmed(std::string_view text)
{
    const auto isSpace = [](char c) {
        return static_cast<unsigned char>(c) <= ' ';
    };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::string downloadPageUrl(std::string_view homeSiteBaseUrl)
{
    return std::string(homeSiteBaseUrl) + std::string(kDownloadPage);
}

std::string offeredVersion(std::string_view page)
{
    const std::size_t begin = page.find(kVersionBeginMarker);
    // A missing marker counts as position 0 (counting from 1): the text then starts at 0 + 22 - 1.
    const std::size_t start =
        begin == std::string_view::npos ? kVersionBeginMarker.size() - 1 : begin + kVersionBeginMarker.size();
    const std::string_view rest = start < page.size() ? page.substr(start) : std::string_view();
    const std::size_t end = rest.find(kVersionEndMarker);
    return end == std::string_view::npos ? std::string() : std::string(trimmed(rest.substr(0, end)));
}

UpdateCheckResult evaluateUpdateCheck(const std::optional<std::string>& page, std::string_view runningVersion)
{
    UpdateCheckResult result;
    if (!page) {
        return result;
    }
    result.fetched = true;
    result.offered = offeredVersion(*page);
    result.newerOffered = compareVersions(runningVersion, result.offered) == 1;
    return result;
}

} // namespace ts
