// An OpenSearch description is fetched from anywhere: read as XML, or cut apart by fixed markers, counting
// characters, when it is none; a web page is searched for the links to its descriptions. Any text must come out
// cleanly: no split character, no title that could break the catalogue, no search marker left, no address that
// is not a web address.
#include "catalogue/opensearch.h"
#include "catalogue/opensearchdescription.h"
#include "catalogue/searchlinks.h"
#include "catalogue/titlefilter.h"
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

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

void checkXmlDescription(std::string_view bytes)
{
    const auto description = ts::opensearch::readXmlDescription(bytes);
    if (description.kind != ts::opensearch::XmlDescription::Kind::Description || description.refusal) {
        check(description.title.empty() && description.url.empty() && description.iconAddress.empty(),
              "a refused or foreign document fills nothing");
        return;
    }
    check(ts::filterTitle(description.title) == description.title && !ts::hasHiddenCharacter(description.title),
          "the title is filtered", description.title);
    check(description.url.find("{searchTerms}") == std::string::npos, "the search marker is replaced", description.url);
    check(ts::text::isValidUtf8(description.url), "the address is UTF-8", description.url);
    check(description.coding == "UTF-8" || description.coding == "ISO 8859-1", "a coding of the form",
          description.coding);
    const std::string icon = ts::text::asciiLower(description.iconAddress);
    check(icon.empty() || startsWith(icon, "http://") || startsWith(icon, "https://") || startsWith(icon, "data:"),
          "only web and data: icons", description.iconAddress);
}

void checkSearchLinks(const std::string& text)
{
    for (const auto& link : ts::opensearch::findSearchLinks(text, "https://site.example/dir/page.html")) {
        check(startsWith(link.address, "http://") || startsWith(link.address, "https://"), "only web addresses",
              link.address);
        check(ts::text::isValidUtf8(link.title) && !link.title.empty(), "a title to choose by", link.title);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The XML reader takes the bytes as fetched; the document names its encoding.
    checkXmlDescription(ts::fuzz::bytesOf(data, size));
    // Downloads reach the other rules as UTF-8 text.
    const std::string text = ts::text::decodeFileText(ts::fuzz::bytesOf(data, size));
    checkSearchLinks(text);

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
