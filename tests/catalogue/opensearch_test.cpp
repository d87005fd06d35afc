/*
 * Follows the way from a web address, or the text of a description, to the fields of a search
 * engine form: title, [KEY] address, coding and an 18 x 18 picture. The first tests call the text
 * helpers, the marker parser and the title filter directly. The fixture tests put pages and
 * pictures on a local HTTP server, let importOpenSearch fetch them and compare the result's fields
 * and message keys with what each case lists. Pictures go to one path in a temporary work folder,
 * so cases that run in a loop can see each other's files.
 */
#include "catalogue/opensearch.h"
#include "catalogue/opensearchimport.h"
#include "catalogue/plugindirectory.h"
#include "catalogue/titlefilter.h"
#include "localhttpserver.h"
#include "manyentryicon.h"
#include "platform/tempworkfolder.h"
#include "tempfolder.h"
#include "testfiles.h"

#include <QBuffer>
#include <QImage>
#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ts {
namespace {

using opensearch::parseDescription;

// The parts go in as raw text without escaping. That lets a test pass a template with a bare tag
// in it and get a document that is not well-formed, which is how the marker rules are reached
// through importOpenSearch.
std::string document(const std::string& shortName, const std::string& image, const std::string& url)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<OpenSearchDescription xmlns=\"http://a9.com/-/spec/opensearch/1.1/\">\n"
           "<ShortName>" +
           shortName + "</ShortName>\n" + image + "\n" + url + "\n</OpenSearchDescription>\n";
}

std::string icoImage(const std::string& address)
{
    return "<Image height=\"16\" width=\"16\" type=\"image/x-icon\">" + address + "</Image>";
}

std::string urlElement(const std::string& method, const std::string& templ)
{
    return "<Url type=\"text/html\" method=\"" + method + "\" template=\"" + templ + "\"/>";
}

TEST(OpenSearchTextTest, CutFollowsPositionsCountedFromOne)
{
    // Positions count characters from 1, and 0 means not found. A letter such as ä counts as one
    // although it takes two bytes in UTF-8: x in äöüx is at 4, not at 7.
    EXPECT_EQ(opensearch::position("abcabc", "c"), 3u);
    EXPECT_EQ(opensearch::position("abc", "x"), 0u);
    EXPECT_EQ(opensearch::cut("abcdef", 2, 3), "bcd");
    // A start below 1 counts as 1 without shortening the length: from -4 with length 2 comes ab. A
    // length beyond the end is clipped, so from 5 with length 10 comes ef; a length of zero or
    // less, or a start past the end, gives no text.
    EXPECT_EQ(opensearch::cut("abcdef", -4, 2), "ab");
    EXPECT_EQ(opensearch::cut("abcdef", 5, 10), "ef");
    EXPECT_EQ(opensearch::cut("abcdef", 3, 0), "");
    EXPECT_EQ(opensearch::cut("abcdef", 3, -2), "");
    EXPECT_EQ(opensearch::cut("abcdef", 9, 2), "");
    EXPECT_EQ(opensearch::cut("aäb", 2, 1), "ä");
    EXPECT_EQ(opensearch::cut("äöüx", 4, 1), "x");
    EXPECT_EQ(opensearch::position("äöüx", "x"), 4u);
}

TEST(OpenSearchTextTest, ChecksRefuseBadDocuments)
{
    const std::string good = urlElement("get", "http://s.example/?q={searchTerms}");
    struct Case {
        const char* name;
        std::string text;
        const char* refusalKey; // nullptr: accepted
    };
    // The declaration marker has to have at least two characters before it: xml version at
    // position 1 or 2 is refused, at position 3, behind the usual opening bracket and question
    // mark, it passes. The method is compared without regard to case. In the last case no method
    // is given, but POS begins at position 8, behind seven letters, and that is refused like a
    // POST.
    const Case cases[] = {
        {"declaration", document("A", icoImage("http://i/"), good), nullptr},
        {"GET", document("A", icoImage("http://i/"), urlElement("GET", "x")), nullptr},
        {"marker first", "xml version=\"1.0\"?><ShortName>A</ShortName>", "MSDLG_13"},
        {"marker second", " xml version=\"1.0\"?>", "MSDLG_13"},
        {"no declaration", "<OpenSearchDescription><ShortName>A</ShortName>", "MSDLG_13"},
        {"other version", "<?xml version=\"1.1\"?><ShortName>A</ShortName>", "MSDLG_13"},
        {"post", document("A", icoImage("http://i/"), urlElement("post", "x")), "MSDLG_18"},
        {"POST", document("A", icoImage("http://i/"), urlElement("POST", "x")), "MSDLG_18"},
        {"Post", document("A", icoImage("http://i/"), urlElement("Post", "x")), "MSDLG_18"},
        {"no method, POS at 8", "abcdefgPOS <?xml version=\"1.0\"?>", "MSDLG_18"},
    };
    for (const Case& c : cases) {
        const auto description = parseDescription(c.text, htmlToPlainText);
        if (c.refusalKey == nullptr) {
            EXPECT_FALSE(description.refusal.has_value()) << c.name;
        } else {
            ASSERT_TRUE(description.refusal.has_value()) << c.name;
            EXPECT_EQ(description.refusal->key, c.refusalKey) << c.name;
        }
    }
}

TEST(OpenSearchTextTest, TemplateBecomesKeyForm)
{
    struct Case {
        std::string templ;
        std::string url;
    };
    // Each {searchTerms} becomes [KEY], even twice in one address, but the name has to match in
    // case, so {SearchTerms} stays. Entities come out decoded: the escaped b tag in the last case
    // ends up as plain characters in the address instead of being dropped as markup.
    const Case cases[] = {
        {"http://s.example/search?q={searchTerms}&amp;src={referrer:source?}", "http://s.example/search?q=[KEY]&"},
        {"http://s.example/search?src={referrer:source?}&amp;q={searchTerms}", "http://s.example/search&q=[KEY]"},
        {"http://s.example/{searchTerms}/{searchTerms}", "http://s.example/[KEY]/[KEY]"},
        {"http://s.example/?q={SearchTerms}&amp;x=1", "http://s.example/?q={SearchTerms}&x=1"},
        {"http://s.example/?q=&lt;b&gt;{searchTerms}", "http://s.example/?q=<b>[KEY]"},
    };
    for (const Case& c : cases) {
        const auto description =
            parseDescription(document("A", icoImage("http://i/"), urlElement("get", c.templ)), htmlToPlainText);
        EXPECT_EQ(description.url, c.url) << c.templ;
    }
}

TEST(OpenSearchTextTest, TemplateRunsToTheFirstSlashEndMarker)
{
    // The Url tag does not close itself, so the first quote, slash and bracket after the template
    // are those of Param. The cut therefore takes in the quote and bracket that end the Url tag as
    // well as the start of Param; the converter removes the Param tag and leaves the quote and
    // bracket behind [KEY].
    const std::string text = "<?xml version=\"1.0\"?><ShortName>A</ShortName>"
                             "<Url method=\"get\" template=\"http://s.example/?q={searchTerms}\">"
                             "<Param name=\"x\" value=\"1\"/>";
    EXPECT_EQ(parseDescription(text, htmlToPlainText).url,
              "http://s.example/?q=[KEY]\">"); // the markup that came along is dropped
    // Here the end marker of Tag comes before the template. It is the first in the text and so the
    // one that counts, which leaves no stretch between the template's start and its end.
    const std::string endFirst = "<?xml version=\"1.0\"?><Tag a=\"b\"/><Url template=\"http://s/?q={searchTerms}\"/>";
    EXPECT_EQ(parseDescription(endFirst, htmlToPlainText).url, "");
}

TEST(OpenSearchTextTest, TitleAndIconAreCutBetweenMarkers)
{
    auto description = parseDescription(document("Foo/Bar", icoImage("http://i.example/f.ico"), urlElement("get", "x")),
                                        htmlToPlainText);
    EXPECT_EQ(description.title, "Foo");
    EXPECT_EQ(description.iconUrl, "http://i.example/f.ico");
    EXPECT_FALSE(description.iconTypeWrong);

    const std::string text =
        document("Wiki ]pedia", "<Image type=\"image/png\">http://i.example/f.png</Image>", urlElement("get", "x"));
    description = parseDescription(text, htmlToPlainText);
    EXPECT_EQ(description.title, "Wiki ");
    EXPECT_TRUE(description.iconTypeWrong);
    // With no x-icon marker to start from, the cut begins at the eighth character of the document
    // (offset 7) and runs to the closing Image tag. So iconUrl holds a piece of the document here
    // and not an address; iconTypeWrong is what tells the two apart.
    EXPECT_EQ(description.iconUrl, text.substr(7, text.find("</Image>") - 7));
}

TEST(TitleFilterTest, CutsBeforeTheFirstForbiddenCharacter)
{
    const std::pair<std::string, std::string> cases[] = {
        {"ab/", "ab"},    {"Foo?bar", "Foo"}, {"a:b c", "a:b c"}, {"x\"y", "x"}, {"x*y", "x"},
        {"x<y", "x"},     {"x>y", "x"},       {"x\\y", "x"},      {"x|y", "x"},  {"Foo]Bar", "Foo"},
        {"[Foo", "[Foo"}, {"", ""},           {"Ä ö", "Ä ö"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(filterTitle(in), out) << in;
    }
}

// Characters that do not show as themselves: a title with one could pass for another engine's or, with a
// bidirectional control, turn the text around it in every list and message that shows it.
TEST(TitleFilterTest, CutsBeforeTheFirstHiddenCharacter)
{
    // The bytes are written out because many of these characters cannot be seen in an editor.
    // Broken UTF-8 counts as hidden as well: C3 without its second byte and the overlong C0 AF
    // both end the title. The last two entries are the counter-check: letters of two, three and
    // four bytes pass whole.
    const std::pair<std::string, std::string> cases[] = {
        {"Google\xE2\x80\xAEmoc.live", "Google"}, // U+202E right-to-left override
        {"a\xE2\x80\xA8z", "a"},                  // U+2028 line separator
        {"a\xE2\x80\xA9z", "a"},                  // U+2029 paragraph separator
        {"a\x7Fz", "a"},                          // DEL
        {"a\tb", "a"},
        {"a\x01", "a"},
        {"a\xC2\x85z", "a"},           // U+0085, a C1 control
        {"Goo\xE2\x80\x8Bgle", "Goo"}, // U+200B zero width space
        {"Google\xC2\xA0", "Google"},  // U+00A0, a blank that is not one
        {"a\xE2\x81\xA6z", "a"},       // U+2066 left-to-right isolate
        {"\xEF\xBB\xBFGoogle", ""},    // U+FEFF
        {"a\xF3\xA0\x80\x81", "a"},    // U+E0001 language tag
        {"a\xC3", "a"},                // not UTF-8
        {"a\xC0\xAFz", "a"},           // an overlong "/"
        {"Gr\xC3\xBC\xC3\x9F Gott \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x94\x8D",
         "Gr\xC3\xBC\xC3\x9F Gott \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x94\x8D"},
        {"\xD0\x90\xD0\xB1\xD0\xB2", "\xD0\x90\xD0\xB1\xD0\xB2"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(filterTitle(in), out) << in;
        // None of these inputs holds a visible forbidden character, so the title is cut exactly
        // when a hidden one is there. An entry with, say, a slash would break this comparison.
        EXPECT_EQ(hasHiddenCharacter(in), in != out) << in;
    }
    EXPECT_FALSE(hasHiddenCharacter("Foo]Bar/<b>"));
}

TEST(PluginDirectoryTest, BuiltInSettingCanBeOverridden)
{
    // Three sources are read here from the weakest to the strongest: the built-in value,
    // distribution.ini in the program folder, the environment variable. The variable is cleared
    // first because one set in the shell would hide the other two, and again at the end because it
    // belongs to the whole process and would reach later tests.
    test::TempFolder program;
    ::unsetenv("TAPSEEK_PLUGIN_DIRECTORY_URL");
    // Only an address someone configured: an invented one would lead users nowhere.
    const std::string builtIn = pluginDirectoryUrl(program.path());
    EXPECT_TRUE(builtIn.empty() || builtIn.rfind("https://", 0) == 0) << builtIn;
    EXPECT_EQ(builtIn.find("example"), std::string::npos) << builtIn;
    program.write("distribution.ini", "[Builtin]\nPluginDirectoryUrl=http://dist.example/pluginlist.aspx\n");
    EXPECT_EQ(pluginDirectoryUrl(program.path()), "http://dist.example/pluginlist.aspx");
    ::setenv("TAPSEEK_PLUGIN_DIRECTORY_URL", "http://127.0.0.1:1/pluginlist.aspx", 1);
    EXPECT_EQ(pluginDirectoryUrl(program.path()), "http://127.0.0.1:1/pluginlist.aspx");
    ::unsetenv("TAPSEEK_PLUGIN_DIRECTORY_URL");
}

std::vector<std::string> keysOf(const std::vector<UserMessage>& messages)
{
    std::vector<std::string> keys;
    for (const UserMessage& message : messages) {
        keys.push_back(message.key);
    }
    return keys;
}

// The square has a single colour, so scaling does not change its middle and expectPopupIcon can do
// with one pixel. The buffer writes straight into bytes, which holds the finished file once save
// returns.
QByteArray pictureBytes(int side, const char* format)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The picture field must receive what the popup shows: an 18 x 18 PNG.
void expectPopupIcon(const std::string& path, const std::string& name)
{
    const std::string bytes = test::readFile(path);
    // The work file is called ts.ico, yet its content has to be PNG, so the signature is checked
    // in the raw bytes before decoding.
    EXPECT_EQ(bytes.rfind("\x89PNG", 0), 0u) << name;
    const QImage image = QImage::fromData(QByteArray::fromStdString(bytes), "PNG");
    EXPECT_EQ(image.size(), QSize(18, 18)) << name;
    EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::blue)) << name;
}

// Each test gets its own server and work folder. import() puts the body under the given path,
// replacing what an earlier case put there, and then goes the way of a typed address:
// importOpenSearch fetches it over HTTP and writes the picture to iconPath().
class OpenSearchImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sides 16, 32 and 64 make the import enlarge as well as shrink to reach 18, in three
        // formats. The one with side 600 is there to be refused.
        m_server.setPage("/f.ico", {200, "image/x-icon", pictureBytes(16, "ICO")});
        m_server.setPage("/f.png", {200, "image/png", pictureBytes(32, "PNG")});
        m_server.setPage("/f.bmp", {200, "image/bmp", pictureBytes(64, "BMP")});
        m_server.setPage("/huge.png", {200, "image/png", pictureBytes(600, "PNG")});
    }
    OpenSearchImport import(const std::string& path, const QByteArray& body, int status = 200)
    {
        m_server.setPage(path, {status, "application/opensearchdescription+xml", body});
        return importOpenSearch(m_server.url(path), iconPath());
    }
    std::string base() const { return m_server.url("/").toStdString(); }
    std::string iconPath() const { return m_work.file("ts.ico"); }

    test::LocalHttpServer m_server;
    platform::TempWorkFolder m_work;
};

std::string dataPng()
{
    return "data:image/png;base64," + pictureBytes(16, "PNG").toBase64().toStdString();
}

// Descriptions shaped as real sites serve them. Each must give title, "[KEY]" address, coding and an icon.
TEST_F(OpenSearchImportTest, DescriptionsAsSitesServeThem)
{
    struct Case {
        const char* name;
        QByteArray body;
        std::string title;
        std::string url;
        // The form's spelling, not the document's: ISO-8859-1 is expected as ISO 8859-1 with a
        // blank. A document that names no coding, such as the first one, gives UTF-8.
        std::string coding;
    };
    const std::string b = base();
    // Among several Url elements the HTML one for GET is taken: suggestions and POST are passed
    // over, and of two equal ones the first wins. Param children are added to the template, giving
    // ?q=[KEY]&ie=utf-8, while the MozParam with a condition is left out. In the Opt case optional
    // parameters without a value (source, startPage, language) go with their names, count becomes
    // 20 and inputEncoding the coding, so n=20&ie=UTF-8 follows q. Literals are split after \xFC
    // and \xBC because a following d would be read as another hex digit.
    const Case cases[] = {
        {"MediaWiki",
         QByteArray::fromStdString(
             "<?xml version=\"1.0\"?>\n<OpenSearchDescription xmlns=\"http://a9.com/-/spec/opensearch/1.1/\" "
             "xmlns:moz=\"http://www.mozilla.org/2006/browser/search/\"><ShortName>Wikipedia (en)</ShortName>"
             "<Description>Wikipedia (en)</Description><Image height=\"16\" width=\"16\" type=\"image/x-icon\">" +
             b +
             "f.ico</Image><Url type=\"text/html\" method=\"get\" "
             "template=\"https://en.wikipedia.org/w/index.php?title=Special:Search&amp;search={searchTerms}\"/>"
             "<Url type=\"application/x-suggestions+json\" method=\"get\" "
             "template=\"https://en.wikipedia.org/w/api.php?action=opensearch&amp;search={searchTerms}\"/>"
             "<moz:SearchForm>https://en.wikipedia.org/wiki/Special:Search</moz:SearchForm>"
             "</OpenSearchDescription>"),
         "Wikipedia (en)", "https://en.wikipedia.org/w/index.php?title=Special:Search&search=[KEY]", "UTF-8"},
        {"Param form, browser namespace",
         QByteArray::fromStdString(
             "<SearchPlugin xmlns=\"http://www.mozilla.org/2006/browser/search/\" "
             "xmlns:os=\"http://a9.com/-/spec/opensearch/1.1/\"><os:ShortName>Param Search</os:ShortName>"
             "<os:InputEncoding>UTF-8</os:InputEncoding><os:Image width=\"16\" height=\"16\">" +
             b +
             "f.png</os:Image><os:Url type=\"text/html\" method=\"GET\" "
             "template=\"https://search.example.org/search\"><os:Param name=\"q\" value=\"{searchTerms}\"/>"
             "<os:Param name=\"ie\" value=\"utf-8\"/><MozParam name=\"c\" condition=\"pref\" pref=\"x\"/>"
             "</os:Url></SearchPlugin>"),
         "Param Search", "https://search.example.org/search?q=[KEY]&ie=utf-8", "UTF-8"},
        {"blank before />, image without type",
         QByteArray::fromStdString(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<OpenSearchDescription xmlns=\"http://a9.com/-/spec/opensearch/1.1/\">\n"
             "  <ShortName>Blank</ShortName>\n  <Image>" +
             b +
             "f.bmp</Image>\n"
             "  <Url type=\"text/html\" template=\"https://blank.example.org/?q={searchTerms}\" />\n"
             "</OpenSearchDescription>\n"),
         "Blank", "https://blank.example.org/?q=[KEY]", "UTF-8"},
        {"data: icon, Url without type",
         QByteArray::fromStdString("<OpenSearchDescription xmlns=\"http://a9.com/-/spec/opensearch/1.0/\">"
                                   "<ShortName>Data/Icon</ShortName><Image width=\"16\" height=\"16\" "
                                   "type=\"image/png\">" +
                                   dataPng() +
                                   "</Image><Url template=\"https://d.example/s?q={searchTerms}\"/>"
                                   "<Url template=\"https://d.example/other?q={searchTerms}\"/>"
                                   "</OpenSearchDescription>"),
         "Data", "https://d.example/s?q=[KEY]", "UTF-8"},
        {"POST beside GET",
         QByteArray::fromStdString(
             "<OpenSearchDescription xmlns=\"http://a9.com/-/spec/opensearch/1.1/\"><ShortName>Both</ShortName>"
             "<Image height=\"16\" width=\"16\">" +
             b +
             "f.ico</Image><Url type=\"text/html\" method=\"POST\" template=\"https://p.example/post\">"
             "<Param name=\"q\" value=\"{searchTerms}\"/></Url>"
             "<Url type=\"text/html\" method=\"GET\" template=\"https://p.example/get?q={searchTerms}\"/>"
             "</OpenSearchDescription>"),
         "Both", "https://p.example/get?q=[KEY]", "UTF-8"},
        {"optional parameters",
         QByteArray::fromStdString(
             "<OpenSearchDescription xmlns=\"http://a9.com/-/spec/opensearch/1.1/\"><ShortName>Opt</ShortName>"
             "<Image width=\"64\" height=\"64\">" +
             b + "f.bmp</Image><Image width=\"32\" height=\"32\">" + b +
             "f.png</Image><Image>file:///etc/hostname</Image><Url type=\"text/html\" template=\""
             "https://o.example/s?src={referrer:source?}&amp;q={searchTerms}&amp;page={startPage?}&amp;"
             "lang={language?}&amp;n={count}&amp;ie={inputEncoding}\"/></OpenSearchDescription>"),
         "Opt", "https://o.example/s?q=[KEY]&n=20&ie=UTF-8", "UTF-8"},
        {"ISO-8859-1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><OpenSearchDescription "
         "xmlns=\"http://a9.com/-/spec/opensearch/1.1/\"><ShortName>S\xFC"
         "d</ShortName><InputEncoding>ISO-8859-1</InputEncoding><Image width=\"16\" height=\"16\">" +
             QByteArray::fromStdString(b) +
             "f.ico</Image><Url type=\"text/html\" template=\"http://l.example/?q={searchTerms}\"/>"
             "</OpenSearchDescription>",
         "S\xC3\xBC"
         "d",
         "http://l.example/?q=[KEY]", "ISO 8859-1"},
    };
    // The picture path is the same for every case, so the file of the case before is removed
    // first. Otherwise a case that wrote no picture could pass on the old one.
    for (const Case& c : cases) {
        ::unlink(iconPath().c_str());
        const auto result = import("/desc.xml", c.body);
        EXPECT_TRUE(result.messages.empty())
            << c.name << ": " << (result.messages.empty() ? "" : result.messages[0].key);
        EXPECT_EQ(result.title, c.title) << c.name;
        EXPECT_EQ(result.url, c.url) << c.name;
        EXPECT_EQ(result.coding, c.coding) << c.name;
        ASSERT_EQ(result.picturePath, iconPath()) << c.name;
        expectPopupIcon(iconPath(), c.name);
    }
}

// What the design's marker rules imported must still import when the document is not well-formed XML.
TEST_F(OpenSearchImportTest, MalformedDocumentFallsBackToTheMarkerRules)
{
    // The bare & before src and the missing end tag of the root element keep this from being XML.
    // The markers need neither: they yield the title, the address with its bare & and the icon
    // address.
    const std::string body = "<?xml version=\"1.0\"?><OpenSearchDescription><ShortName>Old</ShortName>"
                             "<Image type=\"image/x-icon\">" +
                             base() +
                             "f.ico</Image><Url method=\"get\" "
                             "template=\"http://old.example/?q={searchTerms}&src=x\"/>";
    const auto result = import("/old.xml", QByteArray::fromStdString(body));
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.title, "Old");
    EXPECT_EQ(result.url, "http://old.example/?q=[KEY]&src=x");
    EXPECT_FALSE(result.coding.has_value()); // the form keeps its coding, as before
    EXPECT_EQ(result.picturePath, iconPath());
    expectPopupIcon(iconPath(), "fallback");
}

TEST_F(OpenSearchImportTest, RefusalsFillNothing)
{
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> keys;
    };
    // pOsT shows that the method is compared without regard to case here too. In the second case
    // the Url without a method offers RSS, not HTML, so it does not stand in for the POST one and
    // the answer is still MSDLG_18. An HTML page without a search link gets a key of its own,
    // MSDLG_80, although import() serves it under the type of a description.
    const Case cases[] = {
        {"post", document("A", icoImage("http://i/"), urlElement("pOsT", "x")), {"MSDLG_18"}},
        {"only a POST Url of html",
         document("A", "",
                  urlElement("POST", "x") + "<Url type=\"application/rss+xml\" template=\"y?q={searchTerms}\"/>"),
         {"MSDLG_18"}},
        {"no Url", "<OpenSearchDescription><ShortName>X</ShortName></OpenSearchDescription>", {"MSDLG_13"}},
        {"no declaration", "<OpenSearchDescription/>", {"MSDLG_13"}},
        {"empty page", "", {"MSDLG_13"}},
        {"page without a search link",
         "<!DOCTYPE html><html><head><title>x</title></head><body></body></html>",
         {"MSDLG_80"}},
    };
    for (const Case& c : cases) {
        const auto result = import("/bad.xml", QByteArray::fromStdString(c.body));
        EXPECT_EQ(keysOf(result.messages), c.keys) << c.name;
        EXPECT_FALSE(result.title || result.url || result.picturePath || result.coding) << c.name;
    }
    // One look after the loop covers every case, because nothing in this test deletes the file: a
    // picture written by any case would still be here.
    EXPECT_FALSE(test::readFile(iconPath()).size());
}

// An error page is no description, even one that holds a valid description. The user is told why nothing came.
TEST_F(OpenSearchImportTest, FailedFetchSaysWhy)
{
    const QByteArray description = QByteArray::fromStdString(
        document("A", icoImage(base() + "f.ico"), urlElement("get", "http://s.example/?q={searchTerms}")));
    m_server.setPage("/gone.xml", {404, "text/xml", description});
    m_server.setPage("/removed.xml", {410, "text/xml", description});
    m_server.setPage("/broken.xml", {500, "text/xml", description});
    // Blanks after the root element are allowed in XML. The 1,048,576 added here leave the
    // document valid and only make it too long.
    m_server.setPage("/big.xml", {200, "text/xml", description + QByteArray(1024 * 1024, ' ')});
    m_server.setPage("/page.html", {200, "text/html", "<html><body>No search here</body></html>"});
    // The page itself loads; it is the linked description that answers 404. The second fetch has
    // to be reported like a direct one, with MSDLG_85.
    m_server.setPage("/dead", {200, "text/html",
                               "<head><link rel=search type=application/opensearchdescription+xml href=/gone.xml>"});
    const struct {
        QString address;
        const char* key;
    } cases[] = {
        {m_server.url("/gone.xml"), "MSDLG_85"},
        {m_server.url("/removed.xml"), "MSDLG_85"},
        {m_server.url("/dead"), "MSDLG_85"},
        {m_server.url("/broken.xml"), "MSDLG_22"},
        {test::LocalHttpServer::unreachableUrl(), "MSDLG_86"},
        {m_server.url("/big.xml"), "MSDLG_87"},
        {m_server.url("/page.html"), "MSDLG_80"},
    };
    for (const auto& c : cases) {
        const auto result = importOpenSearch(c.address, iconPath());
        EXPECT_EQ(keysOf(result.messages), std::vector<std::string>{c.key}) << c.address.toStdString();
        EXPECT_FALSE(result.title || result.url || result.picturePath) << c.address.toStdString();
    }
}

// Typed without a scheme, an address is tried over https first; where no server answers so, over http, and the
// user is told. The test server speaks only http and hangs up on a TLS handshake.
TEST_F(OpenSearchImportTest, AddressWithoutSchemeFallsBackToHttp)
{
    m_server.setPage("/desc.xml",
                     {200, "application/opensearchdescription+xml",
                      QByteArray::fromStdString(document("Plain", icoImage(base() + "f.ico"),
                                                         urlElement("get", "http://p.example/?q={searchTerms}")))});
    const QString withoutScheme = m_server.url("/desc.xml").mid(QStringLiteral("http://").size());
    auto result = importOpenSearch(withoutScheme, iconPath());
    // MSDLG_88 is a notice and not a refusal: title and picture are filled beside it. So a message
    // list that is not empty does not by itself mean that the import failed.
    EXPECT_EQ(keysOf(result.messages), std::vector<std::string>{"MSDLG_88"});
    EXPECT_EQ(result.title, "Plain");
    EXPECT_EQ(result.picturePath, iconPath());
    // Missing over http too: the answer of the http server counts.
    result = importOpenSearch(m_server.url("/none.xml").mid(QStringLiteral("http://").size()), iconPath());
    EXPECT_EQ(keysOf(result.messages), std::vector<std::string>{"MSDLG_85"});
    // With a scheme, https is what the user asked for: no second try.
    const int before = m_server.requestCount();
    result = importOpenSearch(QStringLiteral("https://") + withoutScheme, iconPath());
    EXPECT_EQ(keysOf(result.messages), std::vector<std::string>{"MSDLG_86"});
    // The count stays the same only if the description was not asked for over http and the broken
    // TLS handshake did not count as a request either.
    EXPECT_EQ(m_server.requestCount(), before);
    // Nobody there at all.
    const QString nowhere = test::LocalHttpServer::unreachableUrl().mid(QStringLiteral("http://").size());
    result = importOpenSearch(nowhere, iconPath());
    EXPECT_EQ(keysOf(result.messages), std::vector<std::string>{"MSDLG_86"});
}

TEST_F(OpenSearchImportTest, IconProblemsFillTitleAndUrlButNoPicture)
{
    const std::string url = urlElement("get", "http://s.example/?q={searchTerms}");
    const std::string b = base();
    struct Case {
        const char* name;
        std::string image;
        std::vector<std::string> keys;
    };
    // Each picture fails in another way but ends in the same key, and the rest of the form is
    // still filled. The address desc.xml is the description itself, which import() has just put
    // there, so that fetch succeeds and the decoding is what fails. Side 64 imports in the site
    // cases and side 600 is refused here, so the cap lies between.
    const Case cases[] = {
        {"no image", "", {"MSDLG_17"}},
        {"not a picture", "<Image width=\"16\" height=\"16\">" + b + "desc.xml</Image>", {"MSDLG_17"}},
        {"over the size cap", "<Image>" + b + "huge.png</Image>", {"MSDLG_17"}},
        {"icon missing on server", icoImage(b + "none.ico"), {"MSDLG_17"}},
        {"local file", icoImage("file:///etc/hostname"), {"MSDLG_17"}},
        {"broken data:", "<Image>data:image/png;base64,!!!</Image>", {"MSDLG_17"}},
        {"unreachable", icoImage(test::LocalHttpServer::unreachableUrl().toStdString()), {"MSDLG_17"}},
    };
    for (const Case& c : cases) {
        const auto result = import("/desc.xml", QByteArray::fromStdString(document("Foo", c.image, url)));
        EXPECT_EQ(keysOf(result.messages), c.keys) << c.name;
        EXPECT_EQ(result.title, "Foo") << c.name;
        EXPECT_EQ(result.url, "http://s.example/?q=[KEY]") << c.name;
        EXPECT_FALSE(result.picturePath) << c.name;
        EXPECT_FALSE(test::readFile(iconPath()).size()) << c.name;
    }
}

// A site's own page names its description; the import follows it.
// A FIFO that tells whether anybody opened it for reading: a writer waits on it in a thread. Opening it does not
// hang the reader either, since the writer closes at once; at the end the FIFO is opened here to let the writer go.
class WatchedFifo final {
public:
    // The FIFO has to exist before the thread starts, or the thread's open would fail at once
    // instead of waiting.
    explicit WatchedFifo(std::string path) : m_path(std::move(path))
    {
        EXPECT_EQ(::mkfifo(m_path.c_str(), 0600), 0);
        m_writer = std::thread([this] {
            // Opening for writing alone blocks until somebody opens the other end for reading.
            // This wait is the whole detector: getting past it means that a reader came.
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_CLOEXEC);
            // Past the wait, m_done tells who the reader was: while it is false, the code under
            // test; once it is true, the destructor.
            if (!m_done) {
                m_opened = true;
            }
            ::close(fd);
        });
    }
    ~WatchedFifo()
    {
        // Must be set before the open below. The other way round, the writer could wake, find
        // m_done false and take the destructor for a reader.
        m_done = true;
        // Without O_NONBLOCK this open would wait for a writer, and hang for good if a reader had
        // come earlier and the thread had already ended. The descriptor stays open until after
        // join, so the read end is there while the writer wakes.
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_writer.join();
        ::close(fd);
    }
    // The thread holds this object's address, so a copy would neither own the thread nor be the
    // one it reports to.
    WatchedFifo(const WatchedFifo&) = delete;
    WatchedFifo& operator=(const WatchedFifo&) = delete;

    const std::string& path() const { return m_path; }
    bool opened() const { return m_opened; }

private:
    std::string m_path;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_opened{false};
    std::thread m_writer;
};

// The template of a description read by the markers goes through the rich text reader. Its markup names files to
// load: a style sheet (@import) and images, one of them a device without end. None may be opened.
TEST_F(OpenSearchImportTest, MarkupInATemplateOpensNoLocalFile)
{
    // Declared before the FIFOs so that it is destroyed after them. Their destructors open the
    // paths to let the writer threads go; if the folder went first, those opens would fail and
    // join would wait forever.
    const test::TempFolder folder;
    const WatchedFifo styleSheet(folder.file("style"));
    const WatchedFifo picture(folder.file("picture"));
    const std::string templ = "<style>@import url(" + styleSheet.path() + ");</style><img src=" + picture.path() +
                              "><img src=/dev/zero>http://s.example/?q={searchTerms}&amp;x=1";
    // The "<" inside the attribute makes it no XML, so the marker rules read it.
    const auto result =
        import("/desc.xml",
               QByteArray::fromStdString(document("Hostile", icoImage(base() + "f.ico"), urlElement("get", templ))));
    EXPECT_EQ(result.title, "Hostile");
    ASSERT_TRUE(result.url.has_value());
    EXPECT_NE(result.url->find("http://s.example/?q=[KEY]&x=1"), std::string::npos) << *result.url;
    EXPECT_FALSE(styleSheet.opened());
    EXPECT_FALSE(picture.opened());
}

// An icon whose directory names one picture thousands of times, served or as a data: address: refused without
// decoding each entry, and the form gets no picture.
TEST_F(OpenSearchImportTest, IconOfThousandsOfEntriesIsRefused)
{
    // 5000 entries share one picture of side 400. Decoding it for each would mean 5000 times
    // 160,000 pixels, 800 million in all, from a file that holds the picture once.
    const QByteArray icon = ts::test::iconOfManyEntries(pictureBytes(400, "PNG"), 5000, 18);
    m_server.setPage("/many.ico", {200, "image/x-icon", icon});
    const std::string url = urlElement("get", "http://s.example/?q={searchTerms}");
    const std::string images[] = {
        icoImage(base() + "many.ico"),
        "<Image type=\"image/x-icon\">data:image/x-icon;base64," + icon.toBase64().toStdString() + "</Image>",
    };
    for (const std::string& image : images) {
        const auto result = import("/desc.xml", QByteArray::fromStdString(document("Many", image, url)));
        EXPECT_EQ(keysOf(result.messages), std::vector<std::string>{"MSDLG_17"});
        EXPECT_EQ(result.title, "Many");
        EXPECT_FALSE(result.picturePath);
        EXPECT_FALSE(test::readFile(iconPath()).size());
    }
}

TEST_F(OpenSearchImportTest, SitePageLeadsToItsDescription)
{
    // The name becomes both title and host, so the result alone shows which description was
    // followed.
    const auto description = [this](const std::string& name) {
        return QByteArray::fromStdString(document(name, "<Image width=\"16\" height=\"16\">" + base() + "f.ico</Image>",
                                                  urlElement("get", "https://" + name + ".example/?q={searchTerms}")));
    };
    m_server.setPage("/one/os.xml", {200, "application/opensearchdescription+xml", description("one")});
    m_server.setPage("/two.xml", {200, "application/opensearchdescription+xml", description("two")});
    // Tag and attribute names in capitals and an href without quotes must be understood. The href
    // is relative: os.xml on the page /one/ leads to /one/os.xml.
    m_server.setPage("/one/", {200, "text/html",
                               "<!DOCTYPE html><html><head><meta charset=utf-8><title>One</title>\n"
                               "<LINK REL=\"search\" TYPE=\"application/opensearchdescription+xml\" href=os.xml "
                               "title=\"One search\"></head><body></body></html>"});
    m_server.setPage("/both", {200, "text/html",
                               "<html><head><link rel='search' type='application/opensearchdescription+xml' "
                               "href='/one/os.xml' title='One'>\n<link rel=\"search\" "
                               "type=\"application/opensearchdescription+xml\" href=\"/two.xml\" title=\"Two &amp; "
                               "more\"/></head></html>"});

    auto result = importOpenSearch(m_server.url("/one/"), iconPath());
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.title, "one");
    EXPECT_EQ(result.url, "https://one.example/?q=[KEY]");
    EXPECT_EQ(result.picturePath, iconPath());

    std::vector<std::string> offered;
    // The callback receives the links in page order with the entities in their titles decoded, and
    // returns an index counted from 0. The 1 returned here picks the second link, /two.xml.
    result = importOpenSearch(m_server.url("/both"), iconPath(), [&offered](const auto& links) {
        for (const auto& link : links) {
            offered.push_back(link.title);
        }
        return std::optional<std::size_t>(1);
    });
    EXPECT_EQ(offered, (std::vector<std::string>{"One", "Two & more"}));
    EXPECT_EQ(result.title, "two");
    EXPECT_EQ(result.url, "https://two.example/?q=[KEY]");

    // The user cancelled the choice: nothing happens, nothing is said.
    result = importOpenSearch(m_server.url("/both"), iconPath(), [](const auto&) { return std::nullopt; });
    EXPECT_TRUE(result.messages.empty());
    EXPECT_FALSE(result.title || result.url);
}

TEST(OpenSearchAddressTest, AddressWithoutSchemeIsHttps)
{
    // Blanks around the address are removed before https is put in front. An address that names
    // its scheme is left alone, even if that is http.
    EXPECT_EQ(webAddressOf(" duckduckgo.com "), "https://duckduckgo.com");
    EXPECT_EQ(webAddressOf("en.wikipedia.org/wiki/Main_Page"), "https://en.wikipedia.org/wiki/Main_Page");
    EXPECT_EQ(webAddressOf("http://plain.example/os.xml"), "http://plain.example/os.xml");
    EXPECT_EQ(webAddressOf(""), "");
}

TEST(FoundEngineTest, FillsTheFormAsAnImportDoes)
{
    platform::TempWorkFolder work;
    // The address already has its [KEY] form, so no description has to be fetched or parsed. The
    // title still goes through the filter, which cuts Mine/Yours at the slash, and the picture is
    // still brought to an 18 x 18 PNG.
    const auto result = importFoundEngine("Mine/Yours", "https://m.example/?q=[KEY]", dataPng(), work.file("ts.ico"));
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.title, "Mine");
    EXPECT_EQ(result.coding, "UTF-8");
    EXPECT_EQ(result.picturePath, work.file("ts.ico"));
    expectPopupIcon(work.file("ts.ico"), "found");
    const auto without = importFoundEngine("X", "https://x.example/?q=[KEY]", "", work.file("x.ico"));
    EXPECT_EQ(keysOf(without.messages), std::vector<std::string>{"MSDLG_17"});
}

} // namespace
} // namespace ts
