/*
 * Finds the OpenSearch descriptions that an HTML page announces in its head and returns their
 * titles and absolute addresses. A single forward scan goes from one "<" to the next, reads each
 * tag into a name and decoded attributes, and keeps the links that qualify. Addresses are resolved
 * only after the scan, against the base address known by then. It is a tolerant scanner rather
 * than a full HTML parser: broken markup raises no error, and anything left unclosed runs to the
 * end of the text. A separate check guesses whether some text is HTML at all.
 */
#include "catalogue/searchlinks.h"

#include "common/textcodec.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <map>

namespace ts::opensearch {
namespace {

using Attributes = std::map<std::string, std::string>;

// Attribute names are lower case and values have their character references decoded, so callers
// compare and use them directly.
struct Tag {
    std::string name; // lower case; "/head" for an end tag
    Attributes attributes;
    std::size_t end = 0; // just after the ">"
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isNameCharacter(char c)
{
    // The cast matters: std::isalnum is undefined for a negative char, which bytes of UTF-8 text
    // can be.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == ':' || c == '_';
}

// A number that names no character becomes the replacement character, as browsers read it.
void appendCharacter(std::string& out, unsigned long code)
{
    // Zero, the surrogates D800 to DFFF and everything above 10FFFF are no characters.
    const bool valid = code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    const char32_t character = valid ? static_cast<char32_t>(code) : U'\uFFFD';
    // The result is UTF-8, so one number can append several bytes: 0x20AC adds three.
    out += QString::fromUcs4(&character, 1).toStdString();
}

// The character references an attribute value needs: the named few of addresses and titles, and numbers.
std::string decodeReferences(std::string_view value)
{
    static const std::pair<const char*, const char*> kNamed[] = {{"amp", "&"}, {"quot", "\""}, {"apos", "'"},
                                                                 {"lt", "<"},  {"gt", ">"},    {"nbsp", "\xC2\xA0"}};
    std::string out;
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t semicolon = value.find(';', at);
        // At most nine characters may stand between "&" and ";", so a number has at most eight
        // digits and std::stoul below cannot overflow. An "&" without a near semicolon, as in
        // "?a=1&b=2", is kept as it is.
        if (value[at] != '&' || semicolon == std::string_view::npos || semicolon - at > 10) {
            out += value[at++];
            continue;
        }
        const std::string_view name = value.substr(at + 1, semicolon - at - 1);
        bool decoded = false;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits(name.substr(hex ? 2 : 1));
            // The digits are checked first because std::stoul throws on text without digits and
            // would accept trailing rubbish. "&#x;" has no digits and stays as written.
            const bool valid = !digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](char c) {
                return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                           : std::isdigit(static_cast<unsigned char>(c)) != 0;
            });
            if (valid) {
                appendCharacter(out, std::stoul(digits, nullptr, hex ? 16 : 10));
                decoded = true;
            }
        } else {
            for (const auto& [entity, text] : kNamed) {
                if (name == entity) {
                    out += text;
                    decoded = true;
                }
            }
        }
        // Going on behind the semicolon decodes each reference once: "&amp;lt;" gives "&lt;", not
        // "<". An unknown one loses only its "&" to the output before the scan resumes, so in
        // "&a&amp;" the second reference is still found.
        if (decoded) {
            at = semicolon + 1;
        } else {
            out += value[at++];
        }
    }
    return out;
}

std::size_t skipSpaces(std::string_view text, std::size_t at)
{
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
    return at;
}

// The tag whose "<" stands at at; its name is empty when the "<" opens none.
Tag readTag(std::string_view text, std::size_t at)
{
    Tag tag;
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '/') {
        tag.name = "/";
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < text.size() && isNameCharacter(text[i])) {
        ++i;
    }
    tag.name += text::asciiLower(text.substr(nameStart, i - nameStart));
    if (i == nameStart) {
        tag.name.clear();
    }
    while (i < text.size() && text[i] != '>') {
        i = skipSpaces(text, i);
        if (i >= text.size() || text[i] == '>') {
            break;
        }
        // A slash between attributes, as in "<link ... />", is skipped and ends neither the tag
        // nor the scan.
        if (text[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t keyStart = i;
        while (i < text.size() && !isSpace(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/') {
            ++i;
        }
        const std::string key = text::asciiLower(text.substr(keyStart, i - keyStart));
        i = skipSpaces(text, i);
        std::string value;
        if (i < text.size() && text[i] == '=') {
            i = skipSpaces(text, i + 1);
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i];
                // A quoted value may contain ">" and spaces, so only the same quote closes it.
                // Without one, the value takes the rest of the text.
                const std::size_t close = text.find(quote, i + 1);
                const std::size_t valueEnd = close == std::string_view::npos ? text.size() : close;
                value = std::string(text.substr(i + 1, valueEnd - i - 1));
                i = valueEnd == text.size() ? valueEnd : valueEnd + 1;
            } else {
                const std::size_t valueStart = i;
                // A slash does not end an unquoted value, so href=/search.xml is read whole.
                while (i < text.size() && !isSpace(text[i]) && text[i] != '>') {
                    ++i;
                }
                value = std::string(text.substr(valueStart, i - valueStart));
            }
        }
        // The first of several attributes with the same name wins. One without "=" is stored with
        // an empty value.
        if (!key.empty() && tag.attributes.count(key) == 0) {
            tag.attributes.emplace(key, decodeReferences(value));
        }
        if (keyStart == i) {
            ++i;
        }
    }
    // The end always lies beyond the "<", even for a "<" that is the last character, so a caller
    // that continues from it makes progress.
    tag.end = i < text.size() ? i + 1 : text.size();
    return tag;
}

std::size_t findNoCase(std::string_view text, std::string_view what, std::size_t from)
{
    // The start is clamped because an iterator beyond the end of the text would be undefined.
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                                   what.begin(), what.end(), [](char a, char b) {
                                       return std::tolower(static_cast<unsigned char>(a)) ==
                                              std::tolower(static_cast<unsigned char>(b));
                                   });
    return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

// Compares whole words separated by blanks: "Alternate SEARCH" holds "search", "research" does
// not. The token must be given in lower case.
bool hasToken(std::string_view list, std::string_view token)
{
    std::size_t at = 0;
    while (at < list.size()) {
        at = skipSpaces(list, at);
        std::size_t end = at;
        while (end < list.size() && !isSpace(list[end])) {
            ++end;
        }
        if (end > at && text::asciiLower(list.substr(at, end - at)) == token) {
            return true;
        }
        at = end;
    }
    return false;
}

// A missing attribute and an empty one look the same to the caller.
std::string attributeOf(const Tag& tag, const std::string& name)
{
    const auto found = tag.attributes.find(name);
    return found == tag.attributes.end() ? std::string() : found->second;
}

// The type must match in full apart from case and surrounding characters that are trimmed, so one
// with a parameter such as "; charset=utf-8" does not count.
bool isSearchLink(const Tag& tag)
{
    return tag.name == "link" && hasToken(attributeOf(tag, "rel"), "search") &&
           text::asciiLower(text::trimControl(attributeOf(tag, "type"))) == "application/opensearchdescription+xml" &&
           !text::trimControl(attributeOf(tag, "href")).empty();
}

// Returns an empty string for an address that is invalid or neither http nor https, which the
// caller drops. The encoded form makes addresses comparable as plain strings.
std::string resolved(const QUrl& base, const std::string& href)
{
    const QUrl url = base.resolved(QUrl(QString::fromStdString(std::string(text::trimControl(href)))));
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        return {};
    }
    return url.toString(QUrl::FullyEncoded).toStdString();
}

} // namespace

std::vector<SearchLink> findSearchLinks(std::string_view html, const std::string& pageAddress)
{
    QUrl base(QString::fromStdString(pageAddress));
    // Kept unresolved because a base tag may follow the links it applies to.
    std::vector<std::pair<std::string, std::string>> found; // title, href as written
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at)) {
        if (html.substr(at, 4) == "<!--") {
            const std::size_t close = html.find("-->", at + 4);
            at = close == std::string_view::npos ? html.size() : close + 3;
            continue;
        }
        const Tag tag = readTag(html, at);
        at = tag.end;
        // Links count only in the head, so the scan stops where it ends or the body begins.
        if (tag.name == "/head" || tag.name == "body") {
            break;
        }
        if (tag.name == "script" || tag.name == "style") {
            // Script and style text may contain "<link" as mere characters, so it is skipped. The
            // scan resumes at the end tag itself, which is then read as an ordinary tag.
            const std::size_t close = findNoCase(html, "</" + tag.name, at);
            at = close == std::string_view::npos ? html.size() : close;
        } else if (tag.name == "base" && !attributeOf(tag, "href").empty()) {
            base =
                base.resolved(QUrl(QString::fromStdString(std::string(text::trimControl(attributeOf(tag, "href"))))));
        } else if (isSearchLink(tag)) {
            found.emplace_back(std::string(text::trimControl(attributeOf(tag, "title"))), attributeOf(tag, "href"));
        }
    }
    std::vector<SearchLink> links;
    // Links keep their page order. Of several with the same resolved address the first stays, with
    // its title; a link without a title shows its address.
    for (const auto& [title, href] : found) {
        const std::string address = resolved(base, href);
        const bool known = std::any_of(links.begin(), links.end(),
                                       [&address](const SearchLink& link) { return link.address == address; });
        if (!address.empty() && !known) {
            links.push_back({title.empty() ? address : title, address});
        }
    }
    return links;
}

// The tag starts are sought anywhere in the text and without their ">", so leading comments and
// attributes such as in "<html lang=..." do not matter.
bool looksLikeHtml(std::string_view text)
{
    for (const char* tag : {"<html", "<head", "<body", "<!doctype html"}) {
        if (findNoCase(text, tag, 0) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace ts::opensearch
