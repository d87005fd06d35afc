// An OpenSearch description is fetched from anywhere and cut apart by fixed markers, counting characters. Any
// text must cut cleanly: no split character, no title that could break the catalogue, no search marker left.
#include "catalogue/opensearch.h"
#include "common/textcodec.h"
#include "fuzzfolder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using ts::fuzz::check;

// The program turns markup into text with Qt's rich text reader; the cutting rules do not depend on it.
std::string keepText(const std::string& html)
{
    return html;
}

void checkCut(const std::string& text, long long start, long long count)
{
    const std::string piece = ts::opensearch::cut(text, start, count);
    check(ts::text::isValidUtf8(piece), "a cut never splits a character");
    check(count > 0 || piece.empty(), "nothing is cut for a count below 1");
    check(ts::text::charCount(piece) <= static_cast<std::size_t>(count < 0 ? 0 : count), "at most count characters");
    check(text.find(piece) != std::string::npos, "a cut is a part of the text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Downloads reach the rules as UTF-8 text.
    const std::string text = ts::text::decodeFileText(ts::fuzz::bytesOf(data, size));

    const long long start = size > 0 ? static_cast<long long>(data[0]) - 8 : 0;
    const long long count = size > 1 ? static_cast<long long>(data[1]) - 8 : 0;
    checkCut(text, start, count);
    checkCut(text, start, 1LL << 40);

    for (const char* marker : {"<ShortName>", "template=\"", "x-icon\">"}) {
        const std::size_t at = ts::opensearch::position(text, marker);
        check(at == 0 || ts::opensearch::cut(text, static_cast<long long>(at),
                                             static_cast<long long>(std::string_view(marker).size())) == marker,
              "the position of a marker is where the marker stands", marker);
    }

    const ts::opensearch::Description description = ts::opensearch::parseDescription(text, keepText);
    if (description.refusal) {
        check(description.title.empty() && description.url.empty() && description.iconUrl.empty(),
              "a refused description fills nothing");
        return 0;
    }
    check(description.title.find_first_of("\"*/<>?\\|]") == std::string::npos, "the title is filtered",
          description.title);
    check(description.url.find("{searchTerms}") == std::string::npos, "the search marker is replaced", description.url);
    check(ts::text::isValidUtf8(description.title) && ts::text::isValidUtf8(description.url) &&
              ts::text::isValidUtf8(description.iconUrl),
          "the fields are UTF-8");
    return 0;
}
