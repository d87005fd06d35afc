/*
 * Turns a search text and an engine's template into the address to open, and judges which texts
 * and templates count as web addresses. In buildSearchUrl the text is first decorated with the
 * popup's operators, then coded, then put in place of each "[KEY]". The address tests share
 * schemeOf and authorityOf, which cut views out of the text they are given. No state is kept
 * between calls.
 */
#include "quicksearch/searchurl.h"

#include "common/textcodec.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ts::search {
namespace {

enum class Placement { Prefix, Suffix, Wrap };

// Wrap ignores text, since its quotes come from wrapInQuotes.
struct OperatorEffect {
    Placement placement;
    std::string_view text;
};

// Index 0 of every list is "none"; the tables hold items 1 and up in the order the popup lists them.
constexpr std::array<OperatorEffect, 12> kGoogleEffects = {{
    {Placement::Prefix, "cache:"},
    {Placement::Prefix, "allintitle:"},
    {Placement::Prefix, "+"},
    {Placement::Wrap, ""},
    {Placement::Prefix, "inanchor:"},
    {Placement::Prefix, "intext:"},
    {Placement::Prefix, "intitle:"},
    {Placement::Prefix, "inurl:"},
    {Placement::Prefix, "info:"},
    {Placement::Prefix, "related:"},
    {Placement::Prefix, "site:"},
    {Placement::Prefix, "link:"},
}};

// The blanks inside these texts count: item 1 turns "news" into "+ news", item 3 into "news
// {frsh=70}".
constexpr std::array<OperatorEffect, 11> kMsnEffects = {{
    {Placement::Prefix, "+ "},
    {Placement::Wrap, ""},
    {Placement::Suffix, " {frsh=70}"},
    {Placement::Suffix, " {mtch=70}"},
    {Placement::Suffix, " {popl=83}"},
    {Placement::Prefix, "link:"},
    {Placement::Prefix, "site:"},
    {Placement::Prefix, "inanchor:"},
    {Placement::Prefix, "intitle:"},
    {Placement::Prefix, "inbody:"},
    {Placement::Prefix, "linkdomain:"},
}};

constexpr std::array<OperatorEffect, 6> kYahooEffects = {{
    {Placement::Prefix, "intitle:"},
    {Placement::Prefix, "inurl:"},
    {Placement::Prefix, "link:"},
    {Placement::Prefix, "linkdomain:"},
    {Placement::Prefix, "site:"},
    {Placement::Wrap, ""},
}};

std::string wrapInQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string applyEffect(const std::string& text, const OperatorEffect& effect)
{
    switch (effect.placement) {
    case Placement::Prefix:
        return std::string(effect.text) + text;
    case Placement::Suffix:
        return text + std::string(effect.text);
    case Placement::Wrap:
        return wrapInQuotes(text);
    }
    // Reached only with a value outside the enumeration; the text then passes unchanged.
    return text;
}

// An index outside the list (a damaged or newer popup) chooses nothing rather than reading past the table.
template <std::size_t N>
std::string applyFamily(const std::string& text, const std::string& lowerTemplate, std::string_view familyWord,
                        int index, const std::array<OperatorEffect, N>& effects)
{
    // Items count from 1 and the array from 0, hence the - 1 below: Google item 3 reads
    // effects[2], the "+". Item N is the last row, so the test is > N and not >= N. familyWord has
    // to be in lower case, like the template it is looked for in.
    if (index <= 0 || static_cast<std::size_t>(index) > N || lowerTemplate.find(familyWord) == std::string::npos) {
        return text;
    }
    return applyEffect(text, effects[static_cast<std::size_t>(index) - 1]);
}

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The scheme of an address in lower case: a letter, then letters, digits, "+", "-" or ".", up to a colon.
std::optional<std::string> schemeOf(std::string_view text)
{
    const auto colon = text.find(':');
    // A colon found behind position 0 means that the text is not empty, so front() has a character
    // to read.
    if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(text.front())) {
        return std::nullopt;
    }
    const std::string_view scheme = text.substr(0, colon);
    const bool valid = std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return isAsciiLetter(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.';
    });
    return valid ? std::optional<std::string>(text::asciiLower(scheme)) : std::nullopt;
}

// The host and port: everything before the path, the query or the fragment.
std::string_view authorityOf(std::string_view rest)
{
    // Without any of the three characters find_first_of gives npos and substr takes the whole
    // text: "example.org:80/a?b" gives "example.org:80", "example.org" gives itself.
    return rest.substr(0, rest.find_first_of("/?#"));
}

// Letters, digits and hyphens, or the bytes of a character outside ASCII (an international name); no hyphen at
// either end.
bool isHostLabel(std::string_view label)
{
    // The empty test comes first because front() and back() need a character. DNS allows 63 bytes
    // in a label; bytes are counted here, not characters.
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
        return false;
    }
    return std::all_of(label.begin(), label.end(), [](char c) {
        return isAsciiLetter(c) || isAsciiDigit(c) || c == '-' || static_cast<unsigned char>(c) >= 0x80;
    });
}

// Empty parts are kept, so "a..b" gives "a", "" and "b", and an empty text gives one empty part;
// isHostName needs this to refuse doubled dots. The parts are views into text and must not outlive
// it.
std::vector<std::string_view> splitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// "localhost", four numbers, or two or more labels of which the last is no number: "1.5" is a number, not a
// host, and a single word is a word. A dot at the end, as a sentence leaves it, is allowed.
bool isHostName(std::string_view host)
{
    if (text::asciiLower(host) == "localhost") {
        return true;
    }
    if (!host.empty() && host.back() == '.') {
        host.remove_suffix(1);
    }
    const std::vector<std::string_view> labels = splitAt(host, '.');
    if (labels.size() < 2 || !std::all_of(labels.begin(), labels.end(), isHostLabel)) {
        return false;
    }
    // True for an empty label too, but isHostLabel has already refused those.
    const auto isNumber = [](std::string_view label) {
        return std::all_of(label.begin(), label.end(), isAsciiDigit);
    };
    // Has to come before the last test, which would refuse four numbers for their numeric last
    // label. "1.2.3" has only three labels and is refused there.
    if (labels.size() == 4 && std::all_of(labels.begin(), labels.end(), isNumber)) {
        return true;
    }
    return !isNumber(labels.back());
}

// A host name, optionally followed by a colon and a port number of up to five digits.
bool isHostAndPort(std::string_view authority)
{
    // The last colon splits off the port: "localhost:8080" gives "localhost" and "8080". An
    // earlier colon stays in the host part, where isHostName refuses it.
    const auto colon = authority.rfind(':');
    if (colon == std::string_view::npos) {
        return isHostName(authority);
    }
    const std::string_view port = authority.substr(colon + 1);
    return isHostName(authority.substr(0, colon)) && !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), isAsciiDigit);
}

// The cast keeps UTF-8 bytes from 0x80 up out of the first test, where a signed char would be
// negative. The space, 0x20, does not count as a control character.
bool hasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; });
}

bool isKeptByte(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '*' || byte == '-' || byte == '.' ||
           byte == '@' || byte == '_';
}

} // namespace

std::string applySearchOptions(std::string_view text, std::string_view urlTemplate, const SearchOptions& options)
{
    const std::string lowerTemplate = text::asciiLower(urlTemplate);
    std::string result(text);
    // Each family works on the result of the one before. The quotes of quoteText come last and so
    // enclose the operator too: with a Google template, item 11 turns "news" into "site:news",
    // then into "\"site:news\"".
    result = applyFamily(result, lowerTemplate, "google", options.googleOperator, kGoogleEffects);
    result = applyFamily(result, lowerTemplate, "msn", options.msnOperator, kMsnEffects);
    result = applyFamily(result, lowerTemplate, "yahoo", options.yahooOperator, kYahooEffects);
    if (options.quoteText) {
        result = wrapInQuotes(result);
    }
    return result;
}

// The value is compared untrimmed on purpose: " UTF-8" and "utf-8" mean no coding, as stored catalogues expect.
std::string encodeSearchText(std::string_view text, std::string_view coding)
{
    // A blank coding counts as Windows-1252 too. There "é" becomes the one byte E9 and goes out as
    // "%E9"; under "UTF-8" it keeps two bytes and gives "%C3%A9".
    if (coding == "ISO 8859-1" || coding == "ERROR" || text::trimControl(coding).empty()) {
        return percentEncode(text::utf8ToCp1252(text));
    }
    if (coding == "UTF-8") {
        return percentEncode(text);
    }
    return std::string(text);
}

std::string percentEncode(std::string_view bytes)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (isKeptByte(byte)) {
            out += c;
        } else if (byte == ' ') {
            // A plus sign in the text is not a kept byte and goes out as "%2B", so it stays
            // distinct from a space.
            out += '+';
        } else {
            out += '%';
            // High half first: 0x2F gives "2F". The index needs the unsigned byte, as a negative
            // char would point before the table.
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0x0F];
        }
    }
    return out;
}

std::string buildSearchUrl(std::string_view urlTemplate, std::string_view coding, std::string_view text,
                           const SearchOptions* options)
{
    // Decorating comes before coding so that operators and quotes are coded with the text: "site:"
    // goes out as "site%3A".
    const std::string decorated = options ? applySearchOptions(text, urlTemplate, *options) : std::string(text);
    const std::string coded = encodeSearchText(decorated, coding);
    std::string url;
    std::size_t pos = 0;
    // The search goes on behind the marker in the template and never looks into the inserted text,
    // so a "[KEY]" the user typed is not replaced again. A template without a marker comes back
    // unchanged.
    for (auto hit = urlTemplate.find(kKeyMarker); hit != std::string_view::npos;
         hit = urlTemplate.find(kKeyMarker, pos)) {
        url.append(urlTemplate.substr(pos, hit - pos));
        url += coded;
        pos = hit + kKeyMarker.size();
    }
    url.append(urlTemplate.substr(pos));
    return url;
}

std::optional<std::string> makeDirectAddress(std::string_view text)
{
    const std::optional<std::string> scheme = schemeOf(text);
    if (scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "mailto") {
        return std::string(text);
    }
    // A host with a port reads like a scheme ("localhost:8080"), so the host test comes second.
    if (isHostAndPort(authorityOf(text))) {
        return "https://" + std::string(text);
    }
    return std::nullopt;
}

bool isDirectAddressTemplate(std::string_view urlTemplate)
{
    // The template must be the marker and nothing else, in upper or lower case.
    return text::asciiUpper(urlTemplate) == kKeyMarker;
}

bool isWebAddress(std::string_view address)
{
    const std::optional<std::string> scheme = schemeOf(address);
    if ((scheme != "http" && scheme != "https") || hasControlCharacter(address)) {
        return false;
    }
    const std::string_view rest = address.substr(scheme->size() + 1);
    return rest.substr(0, 2) == "//" && !authorityOf(rest.substr(2)).empty();
}

bool isWebSearchTemplate(std::string_view urlTemplate)
{
    const std::optional<std::string> scheme = schemeOf(urlTemplate);
    if ((scheme != "http" && scheme != "https") || hasControlCharacter(urlTemplate)) {
        return false;
    }
    const std::string_view rest = urlTemplate.substr(scheme->size() + 1);
    if (rest.substr(0, 2) != "//") {
        return false;
    }
    const std::string_view authority = authorityOf(rest.substr(2));
    return !authority.empty() && authority.find(kKeyMarker) == std::string_view::npos &&
           urlTemplate.find(kKeyMarker) != std::string_view::npos;
}

std::string trimSearchText(std::string_view text)
{
    return std::string(text::trimControl(text));
}

LimitedText limitSearchText(std::string_view text)
{
    const std::string trimmed = trimSearchText(text);
    if (text::charCount(trimmed) <= kMaxSearchTextChars) {
        return LimitedText{trimmed, false};
    }
    // The cut can leave a blank at the new end, hence the second trim; the result may be shorter
    // than the limit.
    return LimitedText{trimSearchText(text::leftChars(trimmed, kMaxSearchTextChars)), true};
}

} // namespace ts::search
