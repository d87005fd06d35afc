/*
 * Decides by a lock file which start becomes the running instance, and carries a text from later
 * starts to it over a local socket. claim comes first: on true the caller goes on as an instance,
 * on false it sends its text with handOver. A received text passes from acceptConnections to
 * deliver and on to the receiver, or waits in m_pending until one is set.
 */
#include "singleinstance.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace ts {
namespace {

constexpr int kTimeoutMs = 5000;

bool privateFolder(const QString& path)
{
    QDir().mkpath(path);
    struct stat info {};
    const QByteArray native = QFile::encodeName(path);
    // lstat does not follow a symbolic link, so a link to a folder fails S_ISDIR. A failed mkpath
    // shows here too, as there is then no folder to find.
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        return false;
    }
    // 0077 covers the rights of group and others: 0755 leaves 0055 and needs the chmod, 0700
    // leaves 0 and does not.
    return (info.st_mode & 0077) == 0 || ::chmod(native.constData(), 0700) == 0;
}

} // namespace

SingleInstance::SingleInstance(const QString& folder) : m_folder(folder)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

QString SingleInstance::defaultFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        return runtime + QStringLiteral("/tapseek");
    }
    // Users share the temporary folder, so the user id keeps their instances apart.
    return QDir::tempPath() + QStringLiteral("/tapseek-") + QString::number(::getuid());
}

QString SingleInstance::handOverText(const QStringList& arguments)
{
    if (arguments.size() > 1) {
        const QFileInfo file(arguments.at(1));
        if (file.isFile()) {
            // The running instance may have another working folder, so a relative path would not
            // lead it to the file.
            return file.absoluteFilePath();
        }
    }
    return QStringLiteral("show");
}

void SingleInstance::setReceiver(Receiver receiver)
{
    m_receiver = std::move(receiver);
    while (m_receiver && !m_pending.isEmpty()) {
        // Texts go out in the order they came, each taken off the list before the call, so a
        // nested call cannot deliver it twice.
        m_receiver(m_pending.takeFirst());
    }
}

QString SingleInstance::socketPath() const
{
    return m_folder + QStringLiteral("/Tapseek.socket");
}

bool SingleInstance::claim()
{
    // A folder someone else owns could let them read or fake our hand-overs; then this start keeps to itself.
    if (!privateFolder(m_folder)) {
        return true;
    }
    m_lock = std::make_unique<QLockFile>(m_folder + QStringLiteral("/Tapseek.lock"));
    // Only a lock whose process is gone is stale; a long-running instance must keep its lock.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    // A crashed instance leaves its socket file behind, and listen would fail on it. This must
    // come after the lock is won, or it would remove the socket of a running instance.
    QLocalServer::removeServer(socketPath());
    m_server.listen(socketPath());
    return true;
}

bool SingleInstance::handOver(const QString& text) const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(kTimeoutMs)) {
        return false;
    }
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << text;
    socket.write(message);
    if (!socket.waitForBytesWritten(kTimeoutMs)) {
        return false;
    }
    // Closing marks the end of the text for the receiver. The socket may be unconnected at once,
    // and then there is nothing to wait for.
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kTimeoutMs);
    }
    return true;
}

// A hand-over is read whole once the sender has closed its end; a sender that never finishes is dropped.
void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        // A quick sender may have closed already; its disconnected signal would no longer come, so
        // its text is delivered directly.
        if (socket->state() == QLocalSocket::ConnectedState) {
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] { deliver(*socket); });
        } else {
            deliver(*socket);
        }
    }
}

void SingleInstance::deliver(QLocalSocket& socket)
{
    QString text;
    QDataStream stream(socket.readAll());
    stream >> text;
    // deliver can run inside the socket's own disconnected signal, where deleting it at once would
    // destroy the object that is still emitting.
    socket.deleteLater();
    // A text that broke off leaves the stream with an error status and is dropped.
    if (stream.status() != QDataStream::Ok) {
        return;
    }
    if (m_receiver) {
        m_receiver(text);
    } else {
        m_pending << text;
    }
}

} // namespace ts
