#pragma once

#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace ts {

// One running instance per user: a lock file and a local socket in a folder only the user can enter. A later
// start hands its request over the socket and ends. A lock left behind by a crashed instance does not count.
class SingleInstance final : public QObject {
public:
    using Receiver = std::function<void(const QString& text)>;

    // What the socket takes from anyone who can reach it: a hand-over is a path, so a message never needs more
    // than a few KiB, and a real sender has written it the moment it connected. A sender waits answerMs for the
    // running instance to confirm; longer than any pause of the instance's own, so a late answer is no lost one.
    struct Limits {
        qint64 messageBytes = 64 * 1024;
        int connections = 8;
        int connectionMs = 5000;
        int answerMs = 10000;
    };

    enum class Claim {
        First,  // this start runs and listens for hand-overs
        Later,  // another instance runs; hand over to it
        Unsafe, // the folder is not private to the user, so nothing can tell whether another instance runs
    };

    // folder: where the lock and the socket live (platform::instanceFolder()); made with mode 0700 if missing.
    explicit SingleInstance(const QString& folder);
    SingleInstance(const QString& folder, const Limits& limits);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock; needs no application object, so that a later start can hand over without one.
    Claim claim();
    // After a First claim, once the application object exists: hand-overs are taken from here on.
    void listen();
    const QString& folder() const { return m_folder; }
    // Hand-overs that came before a receiver was set (while the program was starting) go to it now.
    void setReceiver(Receiver receiver);

    // For a later start: delivers the text to the running instance; true only once the instance has confirmed
    // that it took the text. After a Later claim it waits a while for the running instance to listen, which it
    // may not do yet while it starts.
    bool handOver(const QString& text) const;

    // A search request's word, "show", or the absolute path of the file that the first argument names.
    static QString handOverText(const QStringList& arguments);

private:
    void acceptConnections();
    void watch(QLocalSocket* socket);
    void readMessage(QLocalSocket* socket);
    void confirm(QLocalSocket* socket);
    void drop(QLocalSocket* socket);
    void deliver(const QString& text);
    bool connectToRunningInstance(QLocalSocket& socket) const;
    QString socketPath() const;

    QString m_folder;
    Limits m_limits;
    // Oldest first: when all places are taken, the connection that has waited longest gives way to the new one.
    QList<QLocalSocket*> m_open;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
    Receiver m_receiver;
    QStringList m_pending;
    bool m_heldElsewhere = false;
};

} // namespace ts
