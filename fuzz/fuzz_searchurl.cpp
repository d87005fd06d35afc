// The address handed to the browser is built from a stored template, a stored coding and whatever text the user
// selected. Percent coding must stay within three bytes per byte, use only its own alphabet and be reversible.
#include "common/textcodec.h"
#include "fuzzfolder.h"
#include "quicksearch/searchurl.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

using ts::fuzz::check;

// The alphabet a coded text may use. "+" and "%" belong to it because percentDecode reads them as
// a blank and as the start of a coded byte.
bool isCodedByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
           c == '.' || c == '@' || c == '_' || c == '+' || c == '%';
}

// Lower-case digits give -1 like any other foreign character, so percentDecode rejects "%e4" but
// takes "%E4".
int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// Inverse of percentEncode for checkPercentCoding, which also enforces the form of each escape.
// "%E4" gives 14 * 16 + 4 = 228, one byte.
std::string percentDecode(std::string_view coded)
{
    std::string out;
    for (std::size_t i = 0; i < coded.size(); ++i) {
        if (coded[i] == '+') {
            out += ' ';
        } else if (coded[i] == '%') {
            // A failed check aborts, so the two reads below stay inside the text. For "%4" at i =
            // 0 the test is 2 < 2, which ends the run here.
            check(i + 2 < coded.size(), "a % is followed by two digits");
            const int high = hexValue(coded[i + 1]);
            const int low = hexValue(coded[i + 2]);
            check(high >= 0 && low >= 0, "a % is followed by two upper-case hex digits");
            out += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own step then passes the "%".
            i += 2;
        } else {
            out += coded[i];
        }
    }
    return out;
}

void checkPercentCoding(std::string_view bytes)
{
    const std::string coded = ts::search::percentEncode(bytes);
    check(coded.size() <= 3 * bytes.size(), "at most three bytes per byte");
    for (const char c : coded) {
        check(isCodedByte(c), "only the coding's own bytes", coded);
    }
    // The comparison is byte for byte and the input may be any bytes, so text that is not UTF-8
    // must survive the round trip too.
    check(percentDecode(coded) == bytes, "percent coding is reversible", coded);
}

std::size_t countMarkers(std::string_view urlTemplate)
{
    std::size_t count = 0;
    // The search resumes behind the whole marker, so hits never overlap. The length check on the
    // finished address relies on this count.
    for (auto hit = urlTemplate.find(ts::search::kKeyMarker); hit != std::string_view::npos;
         hit = urlTemplate.find(ts::search::kKeyMarker, hit + ts::search::kKeyMarker.size())) {
        ++count;
    }
    return count;
}

// Besides the names compared below, the list holds near misses: a leading blank and lower case.
constexpr std::array<const char*, 6> kCodings = {"UTF-8", "ISO 8859-1", "ERROR", "", " UTF-8", "utf-8"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    ts::search::SearchOptions options;
    options.googleOperator = input.ConsumeIntegralInRange<int>(-1, 14);
    options.msnOperator = input.ConsumeIntegralInRange<int>(-1, 13);
    options.yahooOperator = input.ConsumeIntegralInRange<int>(-1, 8);
    options.quoteText = input.ConsumeBool();
    const bool standardSearch = input.ConsumeBool();
    // The upper bound is inclusive: 0 to 5 pick a listed coding, and 6, the size of the array,
    // stands for a random one.
    const std::size_t codingChoice = input.ConsumeIntegralInRange<std::size_t>(0, kCodings.size());
    const std::string coding =
        codingChoice < kCodings.size() ? kCodings[codingChoice] : input.ConsumeRandomLengthString(12);
    const std::string urlTemplate = input.ConsumeRandomLengthString(200);
    const std::string text = input.ConsumeRemainingBytesAsString();

    checkPercentCoding(text);

    const std::string cp1252 = ts::text::utf8ToCp1252(text);
    const std::string coded = ts::search::encodeSearchText(text, coding);
    if (coding == "UTF-8") {
        // Codings outside these two branches, such as " UTF-8", get no expected value here; they
        // are still covered by the length check on the whole address.
        check(coded == ts::search::percentEncode(text), "UTF-8 codes the bytes as they are");
    } else if (coding == "ISO 8859-1" || coding == "ERROR" || coding.empty()) {
        check(coded == ts::search::percentEncode(cp1252), "the default codes Windows-1252 bytes");
    }

    // A null pointer stands for a search without options; the expected text below is then the
    // selected text unchanged.
    const ts::search::SearchOptions* chosen = standardSearch ? nullptr : &options;
    const std::string url = ts::search::buildSearchUrl(urlTemplate, coding, text, chosen);
    const std::string decorated =
        chosen != nullptr ? ts::search::applySearchOptions(text, urlTemplate, *chosen) : std::string(text);
    // Repeats the steps separately, options first and coding second, to learn how long each
    // inserted text must be.
    const std::string codedText = ts::search::encodeSearchText(decorated, coding);
    const std::size_t markers = countMarkers(urlTemplate);
    // Compares lengths only. With a marker of 5 bytes, a template of 30 bytes holding two of them
    // and a coded text of 7 bytes, the address must have 30 - 10 + 14 = 34 bytes.
    check(url.size() == urlTemplate.size() - markers * ts::search::kKeyMarker.size() + markers * codedText.size(),
          "every marker and only the markers are replaced", url);
    if (markers == 0) {
        check(url == urlTemplate, "a template without a marker is used as it is");
    }

    const std::string trimmed = ts::search::trimSearchText(text);
    // The casts matter where char is signed: bytes from 128 up, as in UTF-8 letters, would be
    // negative and fail the comparison with 32.
    check(trimmed.empty() ||
              (static_cast<unsigned char>(trimmed.front()) > 32 && static_cast<unsigned char>(trimmed.back()) > 32),
          "trimmed text has no control characters at its ends");
    if (const auto address = ts::search::makeDirectAddress(trimmed)) {
        // Without a colon, find gives npos and substr returns the whole address, which then
        // matches none of the schemes.
        const std::string scheme = ts::text::asciiLower(address->substr(0, address->find(':')));
        check(scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "mailto",
              "a direct address is a web or mail address", *address);
        check(*address == trimmed || *address == "https://" + trimmed, "a direct address is the text itself", *address);
    }
    if (ts::search::isWebSearchTemplate(urlTemplate)) {
        const std::string scheme = ts::text::asciiLower(urlTemplate.substr(0, urlTemplate.find(':')));
        check(scheme == "http" || scheme == "https", "a web search template is an http or https address", urlTemplate);
        check(markers > 0, "a web search template holds the marker", urlTemplate);
    }
    // Receives the untrimmed text, yet the result is compared with the trimmed one, so
    // limitSearchText has to trim by itself.
    const ts::search::LimitedText limited = ts::search::limitSearchText(text);
    check(ts::text::charCount(limited.text) <= ts::search::kMaxSearchTextChars, "a limited text is within the limit");
    check(limited.cut || limited.text == trimmed, "a text within the limit is only trimmed");
    check(trimmed.compare(0, limited.text.size(), limited.text) == 0, "a cut text is the start of the text");
    (void)ts::search::isDirectAddressTemplate(urlTemplate);
    return 0;
}
