/*
 * Turns a search address template into the catalogue's key form in three passes: the listed
 * parameters join the query, query pairs with an optional placeholder are dropped, and the
 * remaining placeholders are replaced. The order matters, because parameter values may hold
 * placeholders themselves and a pair can be recognised as optional only while its braces are still
 * there. The passes share one placeholder recogniser, so text in braces that it rejects goes
 * through unchanged.
 */
#include "catalogue/searchtemplate.h"

#include "common/textcodec.h"

#include <cctype>

namespace ts::opensearch {
namespace {

bool isPlaceholderCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '_' || c == '-' || c == '.';
}

// The length of the placeholder at text[at] ("{name}" or "{name?}"), 0 when none stands there.
std::size_t placeholderLength(std::string_view text, std::size_t at)
{
    if (at >= text.size() || text[at] != '{') {
        return 0;
    }
    std::size_t end = at + 1;
    while (end < text.size() && isPlaceholderCharacter(text[end])) {
        ++end;
    }
    // "{}" and "{?}" are no placeholders. A reported length is therefore at least 3, which keeps
    // the callers' index at + length - 2 inside the braces.
    if (end == at + 1) {
        return 0;
    }
    if (end < text.size() && text[end] == '?') {
        ++end;
    }
    // The length counts both braces and the question mark: "{count?}" gives 8.
    return end < text.size() && text[end] == '}' ? end + 1 - at : 0;
}

bool hasOptionalPlaceholder(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t length = placeholderLength(text, at);
        // The character before the closing brace tells the kinds apart: in "{count?}" it is at
        // offset 8 - 2 = 6.
        if (length > 0 && text[at + length - 2] == '?') {
            return true;
        }
    }
    return false;
}

std::string webNameOfCoding(std::string_view coding)
{
    // Compares with the exact spelling that codingOfInputEncoding returns, with a blank after
    // "ISO"; any other text counts as UTF-8.
    return coding == "ISO 8859-1" ? "ISO-8859-1" : "UTF-8";
}

std::string valueOfPlaceholder(std::string_view name, std::string_view coding)
{
    const std::string lower = text::asciiLower(name);
    if (lower == "searchterms") {
        return "[KEY]";
    }
    if (lower == "startpage" || lower == "startindex") {
        return "1";
    }
    if (lower == "count") {
        return "20";
    }
    if (lower == "language") {
        return "*";
    }
    if (lower == "inputencoding" || lower == "outputencoding") {
        return webNameOfCoding(coding);
    }
    // An unknown name yields nothing, so "x={foo}" becomes "x=" and the pair itself stays.
    return {};
}

// Every placeholder replaced; an optional one goes without a trace.
std::string replacePlaceholders(std::string_view text, std::string_view coding)
{
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = placeholderLength(text, at);
        if (length == 0) {
            // A brace that starts no placeholder is copied like any other character, and the scan
            // goes on right behind it.
            result += text[at++];
            continue;
        }
        if (text[at + length - 2] != '?') {
            result += valueOfPlaceholder(text.substr(at + 1, length - 2), coding);
        }
        at += length;
    }
    return result;
}

// Parameter names and values go into the query as they are, except what would end or split it.
std::string queryPart(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        // Percent signs and braces stay as they are, so existing escapes are not escaped twice and
        // placeholders in a value survive for the later passes.
        switch (c) {
        case ' ':
            result += "%20";
            break;
        case '&':
            result += "%26";
            break;
        case '#':
            result += "%23";
            break;
        default:
            result += c;
        }
    }
    return result;
}

std::string withParameters(std::string_view templ, const std::vector<QueryParameter>& parameters)
{
    std::string url(text::trimControl(templ));
    for (const QueryParameter& parameter : parameters) {
        if (parameter.name.empty()) {
            continue;
        }
        if (url.find('?') == std::string::npos) {
            url += '?';
        } else if (url.back() != '?' && url.back() != '&') {
            url += '&';
        }
        url += queryPart(parameter.name) + '=' + queryPart(parameter.value);
    }
    return url;
}

// The query's pairs that hold an optional placeholder are left out; a query left empty takes its "?" along.
std::string withoutOptionalPairs(const std::string& url)
{
    const std::size_t question = url.find('?');
    if (question == std::string::npos) {
        return url;
    }
    const std::size_t hash = url.find('#', question);
    const std::string query =
        url.substr(question + 1, hash == std::string::npos ? std::string::npos : hash - question - 1);
    std::string kept;
    std::size_t start = 0;
    // The last pair sets start to size + 1, which ends the loop. With "a=1&p={startPage?}" the
    // first pair is kept, the second dropped, and no "&" is left over.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string_view pair = std::string_view(query).substr(start, end - start);
        if (!pair.empty() && !hasOptionalPlaceholder(pair)) {
            kept += (kept.empty() ? "" : "&") + std::string(pair);
        }
        start = end + 1;
    }
    std::string result = url.substr(0, question);
    if (!kept.empty()) {
        result += '?' + kept;
    }
    if (hash != std::string::npos) {
        result += url.substr(hash);
    }
    return result;
}

} // namespace

std::string codingOfInputEncoding(std::string_view inputEncoding)
{
    const std::string name = text::asciiLower(text::trimControl(inputEncoding));
    for (const char* latin :
         {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1", "l1", "windows-1252", "cp1252", "x-cp1252"}) {
        if (name == latin) {
            return "ISO 8859-1";
        }
    }
    return "UTF-8";
}

std::string keyFormOfTemplate(std::string_view templ, const std::vector<QueryParameter>& parameters,
                              std::string_view coding)
{
    // Optional placeholders outside the query, in the path for instance, outlast the middle step
    // and vanish in replacePlaceholders.
    return replacePlaceholders(withoutOptionalPairs(withParameters(templ, parameters)), coding);
}

} // namespace ts::opensearch
