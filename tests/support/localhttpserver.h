#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>
#include <map>
#include <memory>
#include <string>

class QTcpSocket;

namespace ts::test {

// A web server on 127.0.0.1 (or another loopback address) for one test. It answers in the thread's event loop, which
// the fetch under test runs while it waits, and stops with the object. Unknown paths get 404.
class LocalHttpServer final {
public:
    struct Page {
        int status = 200;
        QByteArray contentType = "text/html";
        QByteArray body;
    };
    // Answers of servers that misbehave.
    struct Manner {
        QByteArray location;             // a Location header, for redirects
        bool endless = false;            // after the headers, data for ever, with no length announced
        bool chunked = false;            // with endless: the data as chunks of Transfer-Encoding: chunked
        int dripEveryMs = 0;             // the body one byte at a time, this far apart, round and round
        QByteArray announcedLength = {}; // a Content-Length of the server's choosing; with it the body is dripped
    };

    // host: the loopback address to listen on ("127.0.0.2" is a second machine as far as addresses go).
    explicit LocalHttpServer(const QString& host = QStringLiteral("127.0.0.1"));

    // A page answered with 200 as text/html.
    void setPage(const std::string& path, const QByteArray& body);
    void setPage(const std::string& path, Page page);
    void setPage(const std::string& path, Page page, Manner manner);
    // path starts with "/"; url("/") is the server's base address.
    QString url(const std::string& path) const;
    int requestCount() const { return m_requests; }
    // Bytes of bodies written out to clients so far.
    qint64 bodyBytesSent() const { return *m_bodyBytesSent; }
    const QByteArray& lastRequest() const { return m_lastRequest; }

    // An address on which nobody listens: the port of a server that was closed again.
    static QString unreachableUrl();

private:
    void acceptAll();
    void answer(QTcpSocket* socket);
    void keepSending(QTcpSocket* socket, const QByteArray& body, const Manner& manner);

    QTcpServer m_server;
    QString m_host;
    std::map<std::string, Page> m_pages;
    std::map<std::string, Manner> m_manners;
    std::map<QTcpSocket*, QByteArray> m_buffers;
    int m_requests = 0;
    QByteArray m_lastRequest;
    std::shared_ptr<qint64> m_bodyBytesSent = std::make_shared<qint64>(0);
};

} // namespace ts::test
