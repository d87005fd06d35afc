#pragma once

#include "catalogue/usermessage.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The text rules of the OpenSearch import. The fetched description is one text; no XML parser is used: each
// field is cut out between fixed markers, so documents that a parser would reject still import as they always did.
namespace ts::opensearch {

// Markup and character references of a text turned into plain text.
using HtmlToText = std::function<std::string(const std::string&)>;

struct Description {
    std::optional<UserMessage> refusal; // MSDLG_13 or MSDLG_18: nothing is filled
    bool iconTypeWrong = false;         // MSDLG_20 is shown, then the import goes on
    std::string title;                  // title filter applied
    std::string url;                    // "[KEY]" form
    std::string iconUrl;
};

// Positions count from 1; 0 when the marker does not occur.
std::size_t position(std::string_view text, std::string_view marker);
// count characters from position start (from the first when start < 1); nothing when count <= 0.
std::string cut(std::string_view text, long long start, long long count);

// The four steps that turn a cut template into the "[KEY]" form.
std::string templateToUrl(const std::string& cutTemplate, const HtmlToText& htmlToText);

Description parseDescription(std::string_view text, const HtmlToText& htmlToText);

} // namespace ts::opensearch
