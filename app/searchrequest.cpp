/*
 * Translates between the two searches and their three spellings through one table, kRequests, so
 * that a row there serves the command line and both directions of the hand-over.
 */
#include "app/searchrequest.h"

namespace ts {
namespace {

struct RequestNames {
    SearchRequest request;
    std::string_view slashSwitch;
    std::string_view dashOption;
    const char* handOver;
};

constexpr RequestNames kRequests[] = {
    {SearchRequest::Popup, "/quick", "--quick", "quick"},
    {SearchRequest::Standard, "/standard", "--standard", "standard"},
};

} // namespace

SearchRequest searchRequestOfArgument(std::string_view argument)
{
    for (const RequestNames& names : kRequests) {
        // The comparison is exact and case-sensitive: "/Quick" or a bare "quick" gives None.
        if (argument == names.slashSwitch || argument == names.dashOption) {
            return names.request;
        }
    }
    return SearchRequest::None;
}

const char* handOverTextOf(SearchRequest request)
{
    for (const RequestNames& names : kRequests) {
        if (names.request == request) {
            return names.handOver;
        }
    }
    // None has no row and ends here; searchRequestOfHandOver turns the empty text back into None.
    return "";
}

SearchRequest searchRequestOfHandOver(std::string_view text)
{
    for (const RequestNames& names : kRequests) {
        if (text == names.handOver) {
            return names.request;
        }
    }
    return SearchRequest::None;
}

} // namespace ts
