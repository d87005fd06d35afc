#include "web/pagetext.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

TEST(PageText, BlocksAreCutAtTheirFirstNul)
{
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

// One answer per connection, written by hand so the test needs no web server.
class OneShotServer {
public:
    explicit OneShotServer(QByteArray answer) : m_answer(std::move(answer))
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                m_request += socket->readAll();
                if (m_request.contains("\r\n\r\n")) {
                    socket->write(m_answer);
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
