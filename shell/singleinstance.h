#pragma once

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

    // folder: where the lock and the socket live; made with mode 0700 if missing.
    explicit SingleInstance(const QString& folder);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True for the first instance, which then listens for hand-overs.
    bool claim();
    // Hand-overs that came before a receiver was set (while the program was starting) go to it now.
    void setReceiver(Receiver receiver);

    // For a later start: delivers the text to the running instance; false when nobody answered.
    bool handOver(const QString& text) const;

    // $XDG_RUNTIME_DIR/tapseek, or a folder of the user's own in the temporary folder.
    static QString defaultFolder();
    // "show", or the absolute path of the file that the first argument names.
    static QString handOverText(const QStringList& arguments);

private:
    void acceptConnections();
    void deliver(QLocalSocket& socket);
    QString socketPath() const;

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
    Receiver m_receiver;
    QStringList m_pending;
};

} // namespace ts
