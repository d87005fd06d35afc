#pragma once

#include <optional>
#include <string>
#include <string_view>

// The update check: the offered version is read from the maker's download page between two markers and compared
// with the running program's version text.
namespace ts {

inline constexpr std::string_view kDownloadPage = "download.html";
inline constexpr std::string_view kVersionBeginMarker = "<!-- VERSION BEGIN -->";
inline constexpr std::string_view kVersionEndMarker = "<!-- VERSION END -->";

// homeSiteBaseUrl ends with "/".
std::string downloadPageUrl(std::string_view homeSiteBaseUrl);

// The text between the first begin marker and the first end marker after it, without blanks and line breaks
// around it; empty without an end marker. Without a begin marker the search starts at the page's 22nd character,
// where the text after a marker at position 0 would begin.
std::string offeredVersion(std::string_view page);

struct UpdateCheckResult {
    bool fetched = false;      // false: show MSDLG_22 and leave the labels as they are
    std::string offered;       // the caption of online_version_
    bool newerOffered = false; // go_update_ is enabled only then
};

// page: the fetched page, nothing when it could not be fetched.
UpdateCheckResult evaluateUpdateCheck(const std::optional<std::string>& page, std::string_view runningVersion);

} // namespace ts
