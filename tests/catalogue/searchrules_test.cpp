/*
 * Pins down how search engines found on the web become search addresses, from the links in an HTML
 * page, through the XML description, to a URL with [KEY] where the search words go. Most tests run
 * a table of inputs through one free function and print the input or case name on a mismatch, so a
 * failing row can be told from its neighbours. The tests share no state and read no files or
 * network; each document is a string in the test itself.
 */
#include "catalogue/opensearchdescription.h"
#include "catalogue/searchlinks.h"
#include "catalogue/searchtemplate.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ts::opensearch {
namespace {

// Parameters join the template's query with "&" if it has one, else with "?"; a template that
// already ends in "?" gets no second separator. Values are percent-encoded, so "a b&c#d" becomes
// a%20b%26c%23d; a raw "&" would start another parameter and a raw "#" the fragment. A parameter
// without a name is dropped.
TEST(SearchTemplateTest, TemplateAndParametersBecomeKeyForm)
{
    struct Case {
        std::string templ;
        std::vector<QueryParameter> parameters;
        // Shows up in the result just where the template asks for an encoding, and then with a
        // hyphen: "ISO 8859-1" is written as ISO-8859-1.
        std::string coding;
        std::string url;
    };
    const Case cases[] = {
        {"https://s.example/?q={searchTerms}", {}, "UTF-8", "https://s.example/?q=[KEY]"},
        {" https://s.example/search ",
         {{"q", "{searchTerms}"}, {"ie", "utf-8"}},
         "UTF-8",
         "https://s.example/search?q=[KEY]&ie=utf-8"},
        {"https://s.example/s?a=1", {{"q", "{searchTerms}"}}, "UTF-8", "https://s.example/s?a=1&q=[KEY]"},
        {"https://s.example/s?",
         {{"q", "{searchTerms}"}, {"", "dropped"}, {"t", "a b&c#d"}},
         "UTF-8",
         "https://s.example/s?q=[KEY]&t=a%20b%26c%23d"},
        // Optional placeholders go with their name=; a query left empty takes its "?" along.
        {"https://s.example/{searchTerms}?src={referrer:source?}", {}, "UTF-8", "https://s.example/[KEY]"},
        {"https://s.example/s?q={searchTerms}&p={startPage?}&l={language?}#top",
         {},
         "UTF-8",
         "https://s.example/s?q=[KEY]#top"},
        {"https://s.example/{language?}/s?q={searchTerms}", {}, "UTF-8", "https://s.example//s?q=[KEY]"},
        // Required ones get their first value, unknown ones are left empty.
        {"https://s.example/s?q={searchTerms}&p={startPage}&i={startIndex}&n={count}&l={language}",
         {},
         "UTF-8",
         "https://s.example/s?q=[KEY]&p=1&i=1&n=20&l=*"},
        {"https://s.example/s?q={searchTerms}&ie={inputEncoding}&oe={outputEncoding}",
         {},
         "ISO 8859-1",
         "https://s.example/s?q=[KEY]&ie=ISO-8859-1&oe=ISO-8859-1"},
        {"https://s.example/s?q={searchTerms}&x={moz:locale}{google:RLZ}",
         {},
         "UTF-8",
         "https://s.example/s?q=[KEY]&x="},
        // Braces that are no placeholder stay.
        {"https://s.example/s?q={searchTerms}&j={}&k={a b}", {}, "UTF-8", "https://s.example/s?q=[KEY]&j={}&k={a b}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyFormOfTemplate(c.templ, c.parameters, c.coding), c.url) << c.templ;
    }
}

TEST(SearchTemplateTest, InputEncodingChoosesTheCoding)
{
    // Case, outer spaces and the missing hyphen in ISO8859-1 do not matter, and windows-1252
    // counts as Latin-1.
    for (const char* latin : {"ISO-8859-1", " iso-8859-1 ", "ISO8859-1", "latin1", "windows-1252", "Windows-1252"}) {
        EXPECT_EQ(codingOfInputEncoding(latin), "ISO 8859-1") << latin;
    }
    // Whatever is not recognised falls back to UTF-8, even an empty name. ISO-8859-15 is here
    // because a mere prefix match would take it for ISO-8859-1.
    for (const char* other : {"UTF-8", "utf-8", "", "Shift_JIS", "ISO-8859-15", "UTF-16"}) {
        EXPECT_EQ(codingOfInputEncoding(other), "UTF-8") << other;
    }
}

TEST(OpenSearchXmlTest, DocumentKinds)
{
    // Unclosed elements, a bare "&" in an attribute and empty input are all not well-formed, which
    // is kept apart from well-formed XML with another root element.
    EXPECT_EQ(readXmlDescription("<OpenSearchDescription><ShortName>A").kind, XmlDescription::Kind::NotXml);
    EXPECT_EQ(readXmlDescription("<?xml version=\"1.0\"?><Url template=\"x&y\"/>").kind, XmlDescription::Kind::NotXml);
    EXPECT_EQ(readXmlDescription("").kind, XmlDescription::Kind::NotXml);
    EXPECT_EQ(readXmlDescription("<html><head/></html>").kind, XmlDescription::Kind::OtherDocument);
    // The os prefix is not bound to a namespace here, yet the document must still be recognised.
    EXPECT_EQ(
        readXmlDescription("<os:OpenSearchDescription><os:ShortName>A</os:ShortName></os:OpenSearchDescription>").kind,
        XmlDescription::Kind::Description);
    // Entities defined in the document do not grow without bound.
    const std::string bomb =
        "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
        "<OpenSearchDescription><ShortName>&e;&e;&e;&e;&e;&e;</ShortName>"
        "<Url template=\"https://s/?q={searchTerms}\"/></OpenSearchDescription>";
    EXPECT_LT(readXmlDescription(bomb).title.size(), 1000000u);
}

TEST(OpenSearchXmlTest, TitleIsFilteredAndUrlChosen)
{
    // The HTML address wins although it comes last: the suggestions type is passed over and the
    // untyped Url yields to an explicit text/html, which is matched without regard to case or
    // outer spaces.
    const auto description = readXmlDescription(
        "<OpenSearchDescription xmlns=\"http://a9.com/-/spec/opensearch/1.1/\"><ShortName> A/B </ShortName>"
        "<Url type=\"application/x-suggestions+json\" template=\"https://s/json?q={searchTerms}\"/>"
        "<Url template=\"https://s/untyped?q={searchTerms}\"/>"
        "<Url type=\" TEXT/HTML \" method=\"get\" template=\"https://s/html?q={searchTerms}\"/>"
        "</OpenSearchDescription>");
    EXPECT_FALSE(description.refusal.has_value());
    // Filtering cuts " A/B " down to "A": the outer spaces go, and so does the slash with what
    // follows it.
    EXPECT_EQ(description.title, "A");
    EXPECT_EQ(description.url, "https://s/html?q=[KEY]");
    // The document names neither an encoding nor an image, so these two are the defaults.
    EXPECT_EQ(description.coding, "UTF-8");
    EXPECT_EQ(description.iconAddress, "");
}

// The address is checked before the size, so a 16 by 16 image with a file, ftp or relative address
// still loses and the result is empty.
TEST(OpenSearchXmlTest, PreferredImage)
{
    struct Case {
        const char* name;
        // A size of 0 by 0 means that none was given; such an image loses to one with a size,
        // which is why 32 wins over it and over 64.
        std::vector<DescriptionImage> images;
        std::string chosen;
    };
    const Case cases[] = {
        {"16 wins", {{"https://i/64", 64, 64}, {"https://i/16", 16, 16}, {"https://i/none", 0, 0}}, "https://i/16"},
        {"else the smallest",
         {{"https://i/64", 64, 64}, {"https://i/none", 0, 0}, {"https://i/32", 32, 32}},
         "https://i/32"},
        {"else the first without size", {{"data:image/png,x", 0, 0}, {"http://i/b", 0, 0}}, "data:image/png,x"},
        {"only web and data addresses", {{"file:///etc/passwd", 16, 16}, {"ftp://i/a", 16, 16}, {"i.ico", 16, 16}}, ""},
        {"none", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(preferredImage(c.images), c.chosen) << c.name;
    }
}

TEST(SearchLinksTest, FindsTheHeadsSearchLinks)
{
    struct Case {
        const char* name;
        std::string html;
        // Expected in document order, with a repeated address kept at its first place.
        std::vector<std::string> addresses;
    };
    const std::string type = "type=\"application/opensearchdescription+xml\"";
    // Addresses resolve against the page, so os.xml lands in /dir/ and /w/os.php at the root,
    // unless a base element replaces the page's address. The rel value is compared by whole
    // tokens: "alternate search" matches, "searchy" does not. Several rows have no head tag, and a
    // tag cut off by the end of the input still yields its link.
    const Case cases[] = {
        {"relative",
         "<head><link rel=\"search\" " + type + " href=\"os.xml\"></head>",
         {"https://site.example/dir/os.xml"}},
        {"root-relative, upper case, no quotes",
         "<HEAD><LINK REL=SEARCH TYPE=Application/OpenSearchDescription+XML HREF=/w/os.php?a=1&amp;b=2>",
         {"https://site.example/w/os.php?a=1&b=2"}},
        {"protocol-relative, single quotes, several rel tokens",
         "<link rel='alternate search' type='application/opensearchdescription+xml' href='//other.example/o.xml'/>",
         {"https://other.example/o.xml"}},
        {"base element",
         "<base href=\"https://cdn.example/x/\"><link rel=search " + type + " href=o.xml>",
         {"https://cdn.example/x/o.xml"}},
        {"two, one repeated",
         "<link rel=search " + type + " href=/a.xml><link rel=search " + type + " href=/b.xml><link rel=search " +
             type + " href=/a.xml>",
         {"https://site.example/a.xml", "https://site.example/b.xml"}},
        {"wrong type or rel", "<link rel=search type=text/html href=/a><link rel=searchy " + type + " href=/b>", {}},
        {"comment and script",
         "<!-- <link rel=search " + type + " href=/c> --><script>var s='<link rel=search " + type +
             " href=/s>';</script>",
         {}},
        {"after the head", "<head></head><body><link rel=search " + type + " href=/late></body>", {}},
        {"not a web address",
         "<link rel=search " + type + " href=\"javascript:alert(1)\"><link rel=search " + type +
             " href=\"file:///etc/passwd\">",
         {}},
        {"empty href", "<link rel=search " + type + " href=\"\">", {}},
        {"unterminated", "<link rel=search " + type + " href=\"/x", {"https://site.example/x"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> addresses;
        for (const SearchLink& link : findSearchLinks(c.html, "https://site.example/dir/page.html")) {
            addresses.push_back(link.address);
        }
        EXPECT_EQ(addresses, c.addresses) << c.name;
    }
}

TEST(SearchLinksTest, TitleFallsBackToAddress)
{
    // A title of blanks counts as missing. In the other one &#252; and &#x263A; become UTF-8, the
    // surrogate &#xD800; becomes U+FFFD (EF BF BD), and the unknown &bogus; and the unterminated
    // &amp stay as written.
    const auto links = findSearchLinks("<link rel=search type=application/opensearchdescription+xml href=/a "
                                       "title=\"  \"><link rel=search type=application/opensearchdescription+xml "
                                       "href=/b title=\"B &#252; &#x263A; &#xD800; &bogus; &amp\">",
                                       "http://s.example/");
    // Must stop the test on a mismatch, since the lines below index both links.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].title, "http://s.example/a");
    EXPECT_EQ(links[1].title, "B \xC3\xBC \xE2\x98\xBA \xEF\xBF\xBD &bogus; &amp");
    EXPECT_TRUE(looksLikeHtml("<!DOCTYPE html><p>"));
    EXPECT_TRUE(looksLikeHtml("<HTML>"));
    EXPECT_FALSE(looksLikeHtml("<?xml version=\"1.0\"?><OpenSearchDescription/>"));
}

} // namespace
} // namespace ts::opensearch
