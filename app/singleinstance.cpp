#include "app/singleinstance.h"

#include "app/instancelog.h"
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
constexpr qint64 kLengthBytes = 4;
// The running instance's answer once it has taken a hand-over.
constexpr char kTaken = '\x06';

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
        qCWarning(lcInstance) << "the hand-over could not be written:" << socket.errorString();
        return false;
    }
    // Written is not taken: an instance that dropped the connection unread must not pass for one that answered.
    QElapsedTimer clock;
    clock.start();
    while (socket.bytesAvailable() == 0) {
        const qint64 left = m_limits.answerMs - clock.elapsed();
        if (left <= 0 || !socket.waitForReadyRead(static_cast<int>(left))) {
            qCWarning(lcInstance) << "the running instance did not confirm the hand-over:" << socket.errorString();
            return false;
        }
    }
    char answer = 0;
    const bool confirmed = socket.getChar(&answer) && answer == kTaken;
    socket.disconnectFromServer();
    return confirmed;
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

// A hand-over is a QDataStream string: its length first, so it is known to be whole while the sender still waits
// for the answer. Whoever can reach the socket is the user, but any program of theirs may be careless or
// hostile: a message that says too much is dropped unread, one that takes too long is dropped, and when every
// place is taken the connection that has waited longest makes room, so idle connections cannot shut starts out.
void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (m_open.size() >= m_limits.connections) {
            drop(m_open.first());
        }
        watch(socket);
    }
}

void SingleInstance::watch(QLocalSocket* socket)
{
    m_open.append(socket);
    // One byte over the largest message is enough to tell; Qt then stops taking more from the system.
    socket->setReadBufferSize(kLengthBytes + m_limits.messageBytes + 1);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
    // A sender of an older version closes its end right after writing; what it wrote is still to be read.
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        readMessage(socket);
        if (m_open.contains(socket)) {
            drop(socket);
        }
    });
    QTimer::singleShot(m_limits.connectionMs, socket, [this, socket] {
        if (m_open.contains(socket)) {
            drop(socket);
        }
    });
    readMessage(socket);
}

void SingleInstance::readMessage(QLocalSocket* socket)
{
    if (!m_open.contains(socket) || socket->bytesAvailable() < kLengthBytes) {
        return;
    }
    QDataStream lengthStream(socket->peek(kLengthBytes));
    quint32 length = 0;
    lengthStream >> length;
    // A null string is written as the largest length and no characters.
    const qint64 bytes = length == 0xffffffffU ? 0 : static_cast<qint64>(length);
    if (bytes > m_limits.messageBytes || socket->bytesAvailable() > kLengthBytes + m_limits.messageBytes) {
        drop(socket);
        return;
    }
    if (socket->bytesAvailable() < kLengthBytes + bytes) {
        return;
    }
    QString text;
    QDataStream stream(socket->read(kLengthBytes + bytes));
    stream >> text;
    if (stream.status() != QDataStream::Ok) {
        drop(socket);
        return;
    }
    confirm(socket);
    deliver(text);
}

// Answered before the text is acted on: the sender need not wait for a window or a dialog it opens.
void SingleInstance::confirm(QLocalSocket* socket)
{
    m_open.removeOne(socket);
    disconnect(socket, nullptr, this, nullptr);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    socket->putChar(kTaken);
    socket->disconnectFromServer();
    if (socket->state() == QLocalSocket::UnconnectedState) {
        socket->deleteLater();
    }
}

void SingleInstance::drop(QLocalSocket* socket)
{
    m_open.removeOne(socket);
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

void SingleInstance::deliver(const QString& text)
{
    if (m_receiver) {
        m_receiver(text);
    } else if (m_pending.size() < kMaxPending) {
        m_pending << text;
    }
}

} // namespace ts
