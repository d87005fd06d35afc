#include "app/singleinstance.h"

#include "app/searchrequest.h"
#include "platform/runtimefolders.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

namespace ts {
namespace {

constexpr int kTimeoutMs = 5000;
constexpr int kListenPollMs = 5;
// Hand-overs that come before the window is ready; a real user starts the program a few times at most.
constexpr int kMaxPending = 16;

} // namespace

SingleInstance::SingleInstance(const QString& folder) : SingleInstance(folder, Limits()) {}

SingleInstance::SingleInstance(const QString& folder, const Limits& limits) : m_folder(folder), m_limits(limits)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

QString SingleInstance::handOverText(const QStringList& arguments)
{
    if (arguments.size() > 1) {
        const SearchRequest request = searchRequestOfArgument(arguments.at(1).toStdString());
        if (request != SearchRequest::None) {
            return QString::fromUtf8(handOverTextOf(request));
        }
        const QFileInfo file(arguments.at(1));
        if (file.isFile()) {
            return file.absoluteFilePath();
        }
    }
    return QStringLiteral("show");
}

void SingleInstance::setReceiver(Receiver receiver)
{
    m_receiver = std::move(receiver);
    while (m_receiver && !m_pending.isEmpty()) {
        m_receiver(m_pending.takeFirst());
    }
}

QString SingleInstance::socketPath() const
{
    return m_folder + QStringLiteral("/Tapseek.socket");
}

SingleInstance::Claim SingleInstance::claim()
{
    // A folder someone else owns could let them read or fake our hand-overs, or hold a lock that keeps every
    // start away; a start that ignored it would run beside an instance it cannot see.
    if (!platform::makePrivateFolder(m_folder)) {
        return Claim::Unsafe;
    }
    m_lock = std::make_unique<QLockFile>(m_folder + QStringLiteral("/Tapseek.lock"));
    // Only a lock whose process is gone is stale; a long-running instance must keep its lock.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        m_heldElsewhere = true;
        return Claim::Later;
    }
    return Claim::First;
}

void SingleInstance::listen()
{
    // A socket left by a crashed instance would refuse every hand-over.
    QLocalServer::removeServer(socketPath());
    m_server.listen(socketPath());
}

bool SingleInstance::handOver(const QString& text) const
{
    QLocalSocket socket;
    if (!connectToRunningInstance(socket)) {
        return false;
    }
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << text;
    socket.write(message);
    if (!socket.waitForBytesWritten(kTimeoutMs)) {
        return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kTimeoutMs);
    }
    return true;
}

// The instance holding the lock listens only once its application object exists; a start in that moment (a
// double click on the launcher) finds no socket yet, or the one a crashed instance left, and tries again.
bool SingleInstance::connectToRunningInstance(QLocalSocket& socket) const
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(kTimeoutMs)) {
            return true;
        }
        const bool notListening = socket.error() == QLocalSocket::ServerNotFoundError ||
                                  socket.error() == QLocalSocket::ConnectionRefusedError;
        if (!m_heldElsewhere || !notListening || clock.elapsed() >= kTimeoutMs) {
            return false;
        }
        QThread::msleep(kListenPollMs);
    }
}

// A hand-over is read whole once the sender has closed its end. Whoever can reach the socket is the user, but
// any program of theirs may be careless or hostile: a connection beyond the limit, one that says too much and one
// that takes too long are dropped unread.
void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (m_open.size() >= m_limits.connections) {
            drop(socket);
        } else if (socket->state() == QLocalSocket::ConnectedState) {
            watch(socket);
        } else {
            deliver(*socket);
        }
    }
}

void SingleInstance::watch(QLocalSocket* socket)
{
    m_open.insert(socket);
    // One byte over the limit is enough to tell; Qt then stops taking more from the system.
    socket->setReadBufferSize(m_limits.messageBytes + 1);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->bytesAvailable() > m_limits.messageBytes) {
            drop(socket);
        }
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { deliver(*socket); });
    QTimer::singleShot(m_limits.connectionMs, socket, [this, socket] {
        if (m_open.contains(socket)) {
            drop(socket);
        }
    });
}

void SingleInstance::drop(QLocalSocket* socket)
{
    m_open.remove(socket);
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

void SingleInstance::deliver(QLocalSocket& socket)
{
    m_open.remove(&socket);
    disconnect(&socket, nullptr, this, nullptr);
    QString text;
    QDataStream stream(socket.readAll());
    stream >> text;
    socket.deleteLater();
    if (stream.status() != QDataStream::Ok) {
        return;
    }
    if (m_receiver) {
        m_receiver(text);
    } else if (m_pending.size() < kMaxPending) {
        m_pending << text;
    }
}

} // namespace ts
