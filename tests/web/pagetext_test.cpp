/*
 * Checks the decoding of page bytes into text and the fetch that builds on it. The decoding tests
 * pass bytes in directly, while the fetch tests use a local HTTP server with one good page and one
 * error page. main sets up the Qt application object first, since Qt's networking relies on it.
 */
#include "localhttpserver.h"
#include "web/pagetext.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(PageText, BlocksAreCutAtTheirFirstNul)
{
    // Index 1024 is the first byte of the second block, so the b's are untouched by the NUL at
    // index 10.
    QByteArray body(1024, 'a');
    body[10] = '\0';            // drops the rest of the first block only
    body += QByteArray(5, 'b'); // second block, appended again
    EXPECT_EQ(ts::pageText(body), QString(10, 'a') + "bbbbb");
    EXPECT_EQ(ts::pageText(QByteArray("Gr\xc3\xbc\xc3\x9f"
                                      "e")),
              QString::fromUtf8("Grüße"));
    EXPECT_EQ(ts::pageText(QByteArray("Gr\xfc\xdf"
                                      "e")),
              QString::fromUtf8("Grüße")); // Windows-1252
}

TEST(HttpGetText, PagesComeAndErrorPagesDoNot)
{
    ts::test::LocalHttpServer server;
    // These bytes are not valid UTF-8, so the umlaut arrives correctly only if the fetched body
    // goes through the Windows-1252 reading too.
    server.setPage("/page", QByteArray("Gr\xfc\xdf"
                                       "e!"));
    server.setPage("/missing", {404, "text/html", "not here!"});
    const ts::HttpText result = ts::HttpGetText(server.url("/page"));
    EXPECT_TRUE(result.connected);
    EXPECT_EQ(result.text, QString::fromUtf8("Grüße!"));
    EXPECT_TRUE(server.lastRequest().contains("User-Agent: Tapseek\r\n"));

    const ts::HttpText error = ts::HttpGetText(server.url("/missing"));
    // A 404 counts as not connected although the server answered, and its body is not passed on.
    EXPECT_FALSE(error.connected);
    EXPECT_FALSE(error.cancelled);
    EXPECT_TRUE(error.text.isEmpty());
}

TEST(HttpGetText, NoServerIsNoConnection)
{
    const ts::HttpText result = ts::HttpGetText(ts::test::LocalHttpServer::unreachableUrl());
    EXPECT_FALSE(result.connected);
    EXPECT_TRUE(result.text.isEmpty());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
