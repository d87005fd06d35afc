/*
 * Cuts the fields of a search description out of its text by searching for fixed markers.
 * parseDescription first decides whether the text is refused, then takes each field through
 * between, which rests on position and cut. Both count characters from 1, so 0 is free to mean a
 * missing marker. The address passes through templateToUrl last, which puts the program's own
 * placeholder in.
 */
#include "catalogue/opensearch.h"

#include "catalogue/titlefilter.h"
#include "common/textcodec.h"
#include "common/textreplace.h"

namespace ts::opensearch {
namespace {

constexpr std::string_view kXmlMarker = "xml version=\"1.0\"";
constexpr std::string_view kMethodMarker = "method=\"";
constexpr std::string_view kTitleBegin = "<ShortName>";
constexpr std::string_view kTitleEnd = "</ShortName>";
constexpr std::string_view kIconBegin = "x-icon\">";
constexpr std::string_view kIconEnd = "</Image>";
constexpr std::string_view kTemplateBegin = "template=\"";
constexpr std::string_view kTemplateEnd = "\"/>";

bool isContinuationByte(char c)
{
    // UTF-8 bytes of the form 10xxxxxx continue a character and never start one.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset of the character that stands count characters after the one at byte offset from.
std::size_t advance(std::string_view text, std::size_t from, std::size_t count)
{
    while (from < text.size() && count > 0) {
        ++from;
        while (from < text.size() && isContinuationByte(text[from])) {
            ++from;
        }
        --count;
    }
    return from;
}

// The text between two markers, as the design of the import cuts it: begin at A + length of the first marker,
// B - A - length characters; a missing marker counts as position 0.
std::string between(std::string_view text, std::string_view begin, std::string_view end)
{
    // In "<ShortName>Wiki</ShortName>" a is 1, b is 16 and length is 11, so 4 characters are cut
    // from position 12. The numbers are signed because a missing or earlier end marker makes the
    // count negative, which cut answers with an empty text. The marker's byte length serves as its
    // character count only while markers are ASCII.
    const auto a = static_cast<long long>(position(text, begin));
    const auto b = static_cast<long long>(position(text, end));
    const auto length = static_cast<long long>(begin.size());
    return cut(text, a + length, b - a - length);
}

void removeAll(std::string& text, std::string_view what)
{
    // The search resumes where the text was erased, so a match formed by the closing gap from
    // there on is found too. what must not be empty, or the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        text.erase(at, what.size());
    }
}

bool methodIsPost(std::string_view text)
{
    const auto m = static_cast<long long>(position(text, kMethodMarker));
    // Three letters decide, in either case. Without the marker m is 0 and characters 8 to 10 are
    // compared; in a text that begins with an XML declaration these are "ers" of "version", so it
    // does not count as POST.
    return text::asciiLower(cut(text, m + static_cast<long long>(kMethodMarker.size()), 3)) == "pos";
}

} // namespace

// Positions and counts are characters of the UTF-8 text, never bytes.
std::size_t position(std::string_view text, std::string_view marker)
{
    const std::size_t at = text.find(marker);
    return at == std::string_view::npos ? 0 : text::charCount(text.substr(0, at)) + 1;
}

std::string cut(std::string_view text, long long start, long long count)
{
    if (count <= 0) {
        return {};
    }
    // Both ends are clamped to the text, so a start or count beyond it shortens the result and
    // substr cannot throw.
    const std::size_t begin = advance(text, 0, static_cast<std::size_t>(start < 1 ? 0 : start - 1));
    const std::size_t end = advance(text, begin, static_cast<std::size_t>(count));
    return std::string(text.substr(begin, end - begin));
}

std::string templateToUrl(const std::string& cutTemplate, const HtmlToText& htmlToText)
{
    std::string url = htmlToText(cutTemplate);
    // The longer form goes first; removing the shorter one first would leave its "?" behind. Both
    // are searched after htmlToText, when character references are already resolved.
    removeAll(url, "?src={referrer:source?}");
    removeAll(url, "src={referrer:source?}");
    url = text::replaceAll(url, "{searchTerms}", "[KEY]");
    return url;
}

Description parseDescription(std::string_view text, const HtmlToText& htmlToText)
{
    Description description;
    // In "<?xml version=" the marker stands at position 3, the earliest place where "<?" fits in
    // front of it. A missing marker gives 0 and is refused by the same test.
    if (position(text, kXmlMarker) < 3) {
        description.refusal = UserMessage::lookedUp(language::kPastedDataInvalid);
        return description;
    }
    if (methodIsPost(text)) {
        description.refusal = UserMessage::lookedUp(language::kPostNotSupported);
        return description;
    }
    description.title = filterTitle(between(text, kTitleBegin, kTitleEnd));
    // A missing icon marker only sets the flag; the remaining fields are still filled.
    description.iconTypeWrong = position(text, kIconBegin) == 0;
    description.iconUrl = between(text, kIconBegin, kIconEnd);
    description.url = templateToUrl(between(text, kTemplateBegin, kTemplateEnd), htmlToText);
    return description;
}

} // namespace ts::opensearch
