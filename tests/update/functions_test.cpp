/*
 * Checks four helpers from outside: decoding page bytes into text, keeping autostart entries,
 * running a file and waiting for it, and fetching a page over HTTP. The autostart tests redirect
 * the configuration folder into a temporary one, and the HTTP tests talk to a small server on the
 * loopback address. That server lives in the test's own thread, so it can answer only while the
 * fetch under test processes Qt events. For the same reason main creates the Qt application object
 * before a test runs.
 */
#include "functions.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using ts::test::TempFolder;

TEST(PageText, BlocksAreCutAtTheirFirstNul)
{
    // The NUL at index 10 costs the other 1013 bytes of its 1024-byte block, while the five bytes
    // from index 1024 on start a new block and survive. With any smaller block size some of the
    // later a's would come back.
    QByteArray body(1024, 'a');
    body[10] = '\0';            // drops the rest of the first block only
    body += QByteArray(5, 'b'); // second block, appended again
    EXPECT_EQ(ts::pageText(body), QString(10, 'a') + "bbbbb");
    // The literal is split before the e because e is a hex digit and would otherwise be read as
    // part of the escape.
    EXPECT_EQ(ts::pageText(QByteArray("Gr\xc3\xbc\xc3\x9f"
                                      "e")),
              QString::fromUtf8("Grüße"));
    EXPECT_EQ(ts::pageText(QByteArray("Gr\xfc\xdf"
                                      "e")),
              QString::fromUtf8("Grüße")); // Windows-1252
}

class AutostartTest : public ::testing::Test {
protected:
    // Set before each test body, so entries land in the temporary folder and not among the user's
    // real autostart entries. The path is joined without a slash, so temp.path() has to end in
    // one.
    void SetUp() override { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(temp.path() + "config")); }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }
    std::string entryPath() const { return temp.path() + "config/autostart/Tapseek.desktop"; }
    TempFolder temp;
};

TEST_F(AutostartTest, CreateFindAndDelete)
{
    EXPECT_EQ(ts::StartupFolder().toStdString(), temp.path() + "config/autostart");
    EXPECT_FALSE(ts::AutostartShortcutExists("Tapseek"));
    ts::CreateAutostartShortcut("/opt/my programs/tapseek", "Tapseek");
    ASSERT_TRUE(ts::AutostartShortcutExists("Tapseek"));
    const std::string entry = temp.read("config/autostart/Tapseek.desktop");
    EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(entry.find("Exec=\"/opt/my programs/tapseek\" /auto\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Comment=Tapseek\n"), std::string::npos);

    // An existing entry is left alone, even one that starts something else.
    temp.write("config/autostart/Tapseek.desktop", "someone else's");
    ts::CreateAutostartShortcut("/opt/tapseek/tapseek", "Tapseek");
    EXPECT_EQ(temp.read("config/autostart/Tapseek.desktop"), "someone else's");

    ts::DeleteAutostartShortcut("Tapseek");
    EXPECT_FALSE(std::filesystem::exists(entryPath()));
    ts::DeleteAutostartShortcut("Tapseek"); // nothing to delete is no error
}

TEST_F(AutostartTest, SpecialCharactersInThePathAreEscaped)
{
    // Inside the quoted Exec value a quote and a dollar sign each get a backslash. The percent
    // sign is doubled, because a single one starts a field code in a desktop entry.
    ASSERT_TRUE(ts::WriteShortcut("/opt/a\"b$c%d/tapseek", QString::fromStdString(entryPath()), "Tapseek"));
    EXPECT_NE(temp.read("config/autostart/Tapseek.desktop").find("Exec=\"/opt/a\\\"b\\$c%%d/tapseek\" /auto\n"),
              std::string::npos);
}

TEST(RunAndWait, RunsTheFileWithItsPathAndGivesTheExitCode)
{
    TempFolder temp;
    // The script stores its first argument in a file beside itself, found through $0, so the
    // result does not depend on the working directory.
    temp.write("patch", "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/argument\"\nexit 3\n");
    // Execute permission is needed to start the script, and read permission so that the shell can
    // load it.
    QFile(QString::fromStdString(temp.file("patch"))).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const ts::RunResult result = ts::RunAndWait(QString::fromStdString(temp.file("patch")));
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.code, 3);
    EXPECT_EQ(temp.read("argument"), temp.file("patch") + "\n");

    // When nothing could be started, code holds the errno value instead of an exit code, so
    // started has to be looked at first.
    const ts::RunResult missing = ts::RunAndWait(QString::fromStdString(temp.file("nothing")));
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.code, ENOENT);
}

// One answer per connection, written by hand so the test needs no web server.
class OneShotServer {
public:
    explicit OneShotServer(QByteArray answer) : m_answer(std::move(answer))
    {
        // No port is given, so the system picks a free one; url() is useful only after this call.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // A request may arrive in several pieces, so they are collected until the blank
                // line that ends the headers.
                m_request += socket->readAll();
                if (m_request.contains("\r\n\r\n")) {
                    socket->write(m_answer);
                    // Bytes still waiting to be written are sent before the socket closes, so the
                    // answer is not cut off.
                    socket->disconnectFromHost();
                }
            });
        });
    }
    QString url() const { return QString("http://127.0.0.1:%1/page").arg(m_server.serverPort()); }
    const QByteArray& request() const { return m_request; }

private:
    QTcpServer m_server;
    QByteArray m_answer;
    QByteArray m_request;
};

TEST(HttpGetText, PagesComeAndErrorPagesDoNot)
{
    OneShotServer page("HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nGr\xfc\xdf"
                       "e!");
    const ts::HttpText result = ts::HttpGetText(page.url());
    EXPECT_TRUE(result.connected);
    EXPECT_EQ(result.text, QString::fromUtf8("Grüße!"));
    EXPECT_TRUE(page.request().contains("User-Agent: Tapseek\r\n"));

    OneShotServer missing("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot here!");
    const ts::HttpText error = ts::HttpGetText(missing.url());
    EXPECT_FALSE(error.connected);
    EXPECT_FALSE(error.cancelled);
    EXPECT_TRUE(error.text.isEmpty());
}

TEST(HttpGetText, NoServerIsNoConnection)
{
    // Listening for a moment finds a port that was free; once closed, it should refuse the
    // connection.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    const ts::HttpText result = ts::HttpGetText(QString("http://127.0.0.1:%1/").arg(port));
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
