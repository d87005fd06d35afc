/*
 * Serves canned pages over loopback TCP, driven by socket signals. acceptAll wires up the pending
 * connections, and answer gathers bytes per socket until the request head is complete. It then
 * either sends the whole page and closes, or hands over to keepSending, whose timer runs as long
 * as the socket lives. Pages and manners are parallel maps with the same keys, filled together by
 * setPage.
 */
#include "localhttpserver.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace ts::test {

LocalHttpServer::LocalHttpServer(const QString& host) : m_host(host)
{
    // Port 0 takes any free port; url() reads back which one.
    m_server.listen(QHostAddress(host), 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] { acceptAll(); });
}

void LocalHttpServer::setPage(const std::string& path, const QByteArray& body)
{
    setPage(path, Page{200, "text/html", body});
}

void LocalHttpServer::setPage(const std::string& path, Page page)
{
    setPage(path, std::move(page), Manner());
}

void LocalHttpServer::setPage(const std::string& path, Page page, Manner manner)
{
    m_pages[path] = std::move(page);
    // Replaced with the page, so setting a path again through a shorter overload drops an earlier
    // redirect or drip.
    m_manners[path] = std::move(manner);
}

QString LocalHttpServer::url(const std::string& path) const
{
    return QStringLiteral("http://%1:%2%3").arg(m_host).arg(m_server.serverPort()).arg(QString::fromStdString(path));
}

QString LocalHttpServer::unreachableUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before close(), after which the port would be reported as 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/opensearch.xml").arg(port);
}

void LocalHttpServer::acceptAll()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::answer(QTcpSocket* socket)
{
    QByteArray& request = m_buffers[socket];
    request += socket->readAll();
    // A TLS handshake: this server speaks plain http only, and hangs up as such a server does.
    if (request.startsWith('\x16')) {
        m_buffers.erase(socket);
        socket->abort();
        return;
    }
    // The head may come in pieces; they stay in m_buffers until the blank line ends it.
    if (!request.contains("\r\n\r\n")) {
        return;
    }
    ++m_requests;
    m_lastRequest = request;
    // "GET /a?b HTTP/1.1" gives "/a?b": a query stays part of the key.
    const QByteArray path = request.split(' ').value(1);
    const auto found = m_pages.find(path.toStdString());
    const Page page = found != m_pages.end() ? found->second : Page{404, "text/plain", "not found"};
    const Manner manner = found != m_pages.end() ? m_manners[found->first] : Manner{};
    QByteArray response = "HTTP/1.1 " + QByteArray::number(page.status) + " Status\r\n";
    response += "Content-Type: " + page.contentType + "\r\n";
    if (!manner.location.isEmpty()) {
        response += "Location: " + manner.location + "\r\n";
    }
    // An announced length wins over chunked; endless alone sends neither header.
    if (!manner.announcedLength.isEmpty()) {
        response += "Content-Length: " + manner.announcedLength + "\r\n";
    } else if (manner.chunked) {
        response += "Transfer-Encoding: chunked\r\n";
    } else if (!manner.endless) {
        response += "Content-Length: " + QByteArray::number(page.body.size()) + "\r\n";
    }
    response += "Connection: close\r\n\r\n";
    // `request` refers into the map and must not be used from here on.
    m_buffers.erase(socket);
    if (manner.endless || manner.dripEveryMs > 0 || !manner.announcedLength.isEmpty()) {
        socket->write(response);
        keepSending(socket, page.body, manner);
        return;
    }
    socket->write(response + page.body);
    *m_bodyBytesSent += page.body.size();
    socket->disconnectFromHost();
}

// Sends until the client goes away; the timer belongs to the socket and ends with it.
void LocalHttpServer::keepSending(QTcpSocket* socket, const QByteArray& body, const Manner& manner)
{
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    const QByteArray data(64 * 1024, 'x');
    const QByteArray chunk = manner.chunked ? QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n" : data;
    const std::shared_ptr<qint64> total = m_bodyBytesSent;
    QObject::connect(timer, &QTimer::timeout, socket, [socket, body, manner, sent, chunk, total] {
        if (manner.endless) {
            // A client that reads slowly holds the next chunk back, which keeps the unsent data
            // below five chunks.
            if (socket->bytesToWrite() < 4 * chunk.size()) {
                socket->write(chunk);
                *total += chunk.size();
            }
            return;
        }
        // A three-byte body starts over at the fourth tick; an empty one would divide by zero.
        if (!body.isEmpty()) {
            socket->write(body.mid(*sent % body.size(), 1));
            ++*sent;
            ++*total;
        }
    });
    timer->start(manner.endless ? 1 : std::max(manner.dripEveryMs, 1));
}

} // namespace ts::test
