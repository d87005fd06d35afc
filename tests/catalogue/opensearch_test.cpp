#include "catalogue/opensearch.h"
#include "catalogue/opensearchimport.h"
#include "catalogue/plugindirectory.h"
#include "catalogue/tempworkfolder.h"
#include "catalogue/titlefilter.h"
#include "localhttpserver.h"
#include "tempfolder.h"
#include "testfiles.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ts {
namespace {

using opensearch::parseDescription;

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
    EXPECT_EQ(opensearch::position("abcabc", "c"), 3u);
    EXPECT_EQ(opensearch::position("abc", "x"), 0u);
    EXPECT_EQ(opensearch::cut("abcdef", 2, 3), "bcd");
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
    const std::string text = "<?xml version=\"1.0\"?><ShortName>A</ShortName>"
                             "<Url method=\"get\" template=\"http://s.example/?q={searchTerms}\">"
                             "<Param name=\"x\" value=\"1\"/>";
    EXPECT_EQ(parseDescription(text, htmlToPlainText).url,
              "http://s.example/?q=[KEY]\">"); // the markup that came along is dropped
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
        EXPECT_EQ(hasHiddenCharacter(in), in != out) << in;
    }
    EXPECT_FALSE(hasHiddenCharacter("Foo]Bar/<b>"));
}

TEST(PluginDirectoryTest, BuiltInSettingCanBeOverridden)
{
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

class OpenSearchImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_server.setPage("/f.ico", {200, "image/x-icon", m_icon});
        m_server.setPage("/good.xml",
                         {200, "application/xml",
                          QByteArray::fromStdString(document(
                              "Example &amp; Co", icoImage(m_server.url("/f.ico").toStdString()),
                              urlElement("get", "http://s.example/?q={searchTerms}&amp;src={referrer:source?}")))});
    }
    OpenSearchImport import(const std::string& path, const std::string& body, int status = 200)
    {
        m_server.setPage(path, {status, "text/xml", QByteArray::fromStdString(body)});
        return importOpenSearch(m_server.url(path), iconPath());
    }
    std::string iconPath() const { return m_work.file("ts.ico"); }

    const QByteArray m_icon = QByteArray("\0\0\1\0\1\0 icon bytes", 16);
    test::LocalHttpServer m_server;
    TempWorkFolder m_work;
};

TEST_F(OpenSearchImportTest, GoodDescriptionFillsTitleUrlAndPicture)
{
    const auto result = importOpenSearch(m_server.url("/good.xml"), iconPath());
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.title, "Example &amp; Co");
    EXPECT_EQ(result.url, "http://s.example/?q=[KEY]&");
    EXPECT_EQ(result.picturePath, iconPath());
    EXPECT_EQ(test::readFile(iconPath()), m_icon.toStdString());
    EXPECT_TRUE(m_server.lastRequest().contains("User-Agent: Tapseek\r\n"));
}

TEST_F(OpenSearchImportTest, RefusalsFillNothing)
{
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"post", document("A", icoImage("http://i/"), urlElement("pOsT", "x")), {"MSDLG_18"}},
        {"no declaration", "<OpenSearchDescription/>", {"MSDLG_13"}},
        {"empty page", "", {"MSDLG_13"}},
    };
    for (const Case& c : cases) {
        const auto result = import("/bad.xml", c.body);
        EXPECT_EQ(keysOf(result.messages), c.keys) << c.name;
        EXPECT_FALSE(result.title || result.url || result.picturePath) << c.name;
    }
    EXPECT_FALSE(test::readFile(iconPath()).size());
}

// An error page is no description, even one that holds a valid description: it could not be fetched.
TEST_F(OpenSearchImportTest, ErrorStatusPageCouldNotBeFetched)
{
    for (const int status : {404, 500}) {
        const auto result = import(
            "/gone.xml", document("A", icoImage("http://i/"), urlElement("get", "http://s.example/?q={searchTerms}")),
            status);
        EXPECT_EQ(keysOf(result.messages), std::vector<std::string>{"MSDLG_22"}) << status;
        EXPECT_FALSE(result.title.has_value());
    }
}

TEST_F(OpenSearchImportTest, IconProblemsFillTitleAndUrlButNoPicture)
{
    const std::string url = urlElement("get", "http://s.example/?q={searchTerms}");
    struct Case {
        const char* name;
        std::string image;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"png type",
         "<Image type=\"image/png\">" + m_server.url("/f.ico").toStdString() + "</Image>",
         {"MSDLG_20", "MSDLG_17"}},
        {"icon missing on server", icoImage(m_server.url("/none.ico").toStdString()), {"MSDLG_17"}},
        {"local file", icoImage("file:///etc/hostname"), {"MSDLG_17"}},
        {"unreachable", icoImage(test::LocalHttpServer::unreachableUrl().toStdString()), {"MSDLG_17"}},
    };
    for (const Case& c : cases) {
        const auto result = import("/icon.xml", document("Foo", c.image, url));
        EXPECT_EQ(keysOf(result.messages), c.keys) << c.name;
        EXPECT_EQ(result.title, "Foo") << c.name;
        EXPECT_EQ(result.url, "http://s.example/?q=[KEY]") << c.name;
        EXPECT_FALSE(result.picturePath) << c.name;
        EXPECT_FALSE(test::readFile(iconPath()).size()) << c.name;
    }
}

TEST_F(OpenSearchImportTest, UnreachableAddressFillsNothing)
{
    const auto result = importOpenSearch(test::LocalHttpServer::unreachableUrl(), iconPath());
    EXPECT_EQ(keysOf(result.messages), std::vector<std::string>{"MSDLG_22"});
    EXPECT_FALSE(result.title || result.url || result.picturePath);
}

} // namespace
} // namespace ts
