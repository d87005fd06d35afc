#include "app/singleinstance.h"
#include "platform/runtimefolders.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using ts::SingleInstance;
using Claim = ts::SingleInstance::Claim;
using ts::test::TempFolder;

// Events are taken until the condition holds; only a condition that never comes fails, never a slow one.
template <typename Condition> bool processEventsUntil(Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return condition();
}

// The instance answers from this thread's event loop, so a hand-over to it is sent from another thread.
bool handOverServed(const QString& folder, const QString& text,
                    const SingleInstance::Limits& limits = SingleInstance::Limits())
{
    std::atomic<bool> done{false};
    bool delivered = false;
    std::unique_ptr<QThread> sender(QThread::create([&] {
        delivered = SingleInstance(folder, limits).handOver(text);
        done = true;
    }));
    sender->start();
    processEventsUntil([&] { return done.load(); });
    sender->wait();
    return delivered;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    QString folder() const { return QString::fromStdString(temp.path()) + QStringLiteral("run/tapseek"); }

    // Starts the real program as a later start would, with the same runtime folder; true when it ended by itself.
    bool secondStart(const QStringList& arguments, const QString& workingFolder = QString())
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(temp.path()) + "run");
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(environment);
        if (!workingFolder.isEmpty()) {
            process.setWorkingDirectory(workingFolder);
        }
        process.start(QStringLiteral(TS_PROGRAM_DIR "/tapseek"), arguments);
        // The instance under test answers from this thread, so events go on while the start waits for it.
        const bool ended = processEventsUntil([&] { return process.state() == QProcess::NotRunning; });
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // Events are taken until a hand-over arrives; a hand-over that never comes fails the test, not a timing.
    QString nextHandOver()
    {
        QElapsedTimer clock;
        clock.start();
        while (received.isEmpty() && clock.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return received.isEmpty() ? QString() : received.takeFirst();
    }

    TempFolder temp;
    QStringList received;
};

TEST_F(SingleInstanceTest, LaterStartsHandOverAndEnd)
{
    SingleInstance first(folder());
    ASSERT_EQ(first.claim(), Claim::First);
    first.listen();
    first.setReceiver([this](const QString& text) { received << text; });

    struct Case {
        QStringList arguments;
        QString expected;
    };
    temp.write("package.tsc", "x");
    const QString package = QString::fromStdString(temp.path()) + "package.tsc";
    const Case cases[] = {
        {{}, QStringLiteral("show")},
        {{QStringLiteral("/USB")}, QStringLiteral("show")},
        {{QStringLiteral("/developer")}, QStringLiteral("show")},
        {{QStringLiteral("/auto")}, QStringLiteral("show")},
        {{QString::fromStdString(temp.path()) + "missing.tsc"}, QStringLiteral("show")},
        {{package}, package},
        {{QStringLiteral("/USB"), package}, QStringLiteral("show")}, // only the first argument counts
        {{QStringLiteral("/quick")}, QStringLiteral("quick")},
        {{QStringLiteral("--quick"), package}, QStringLiteral("quick")},
        {{QStringLiteral("/standard")}, QStringLiteral("standard")},
        {{QStringLiteral("--standard")}, QStringLiteral("standard")},
        {{QStringLiteral("/Quick")}, QStringLiteral("show")},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(secondStart(c.arguments)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(nextHandOver(), c.expected) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(SingleInstanceTest, PathsOfAnyLengthAndRelativePaths)
{
    SingleInstance first(folder());
    ASSERT_EQ(first.claim(), Claim::First);
    first.listen();
    first.setReceiver([this](const QString& text) { received << text; });

    const QString deep = QString::fromStdString(temp.path()) + QString(40, QLatin1Char('d')) + "/" +
                         QString(200, QLatin1Char('e')) + "/" + QString(100, QLatin1Char('f'));
    ASSERT_TRUE(QDir().mkpath(deep));
    QFile(deep + "/Ünïcode package.tsc").open(QIODevice::WriteOnly);
    ASSERT_TRUE(secondStart({deep + "/Ünïcode package.tsc"}));
    EXPECT_EQ(nextHandOver(), deep + "/Ünïcode package.tsc");

    // The running instance has another working folder: it gets the path made absolute.
    ASSERT_TRUE(secondStart({QStringLiteral("Ünïcode package.tsc")}, deep));
    EXPECT_EQ(nextHandOver(), deep + "/Ünïcode package.tsc");
}

TEST_F(SingleInstanceTest, OnlyOneClaimWinsAndTheFolderIsPrivate)
{
    SingleInstance first(folder());
    SingleInstance second(folder());
    ASSERT_EQ(first.claim(), Claim::First);
    EXPECT_EQ(second.claim(), Claim::Later);
    struct stat info {};
    ASSERT_EQ(::stat(folder().toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SingleInstanceTest, LockOfACrashedInstanceDoesNotBlock)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    // A child takes the lock and dies without letting go, as a crash would leave it.
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(folder() + "/Tapseek.lock");
        lock.tryLock(0);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(QFileInfo::exists(folder() + "/Tapseek.lock"));

    SingleInstance next(folder());
    EXPECT_EQ(next.claim(), Claim::First);
}

TEST_F(SingleInstanceTest, HandOversDuringStartUpWaitForTheReceiver)
{
    SingleInstance first(folder());
    ASSERT_EQ(first.claim(), Claim::First);
    first.listen();
    ASSERT_TRUE(secondStart({}));
    ASSERT_TRUE(secondStart({QStringLiteral("/USB")}));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    first.setReceiver([this](const QString& text) { received << text; });
    EXPECT_EQ(received, (QStringList{QStringLiteral("show"), QStringLiteral("show")}));
}

// The address of a socket file, cut to what the system takes.
sockaddr_un socketAddress(const QString& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof(address.sun_path) - 1));
    return address;
}

// What a crashed instance leaves behind: a socket file nobody listens on, which refuses every connection.
void leaveDeadSocket(const QString& socketPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = socketAddress(socketPath);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << std::strerror(errno);
    ::close(fd);
}

// The first instance takes its lock before its application object exists and listens only after; a start in
// between (a double click on the launcher) finds no socket yet, or the one a crash left, and must wait for it.
TEST_F(SingleInstanceTest, ALaterStartWaitsForTheFirstToListen)
{
    for (const bool deadSocketLeft : {false, true}) {
        SCOPED_TRACE(deadSocketLeft ? "a dead socket left" : "no socket yet");
        SingleInstance first(folder());
        ASSERT_EQ(first.claim(), Claim::First);
        if (deadSocketLeft) {
            leaveDeadSocket(folder() + QStringLiteral("/Tapseek.socket"));
        }
        received.clear();
        first.setReceiver([this](const QString& text) { received << text; });

        bool delivered = false;
        std::unique_ptr<QThread> later(QThread::create([this, &delivered] {
            SingleInstance second(folder());
            if (second.claim() == Claim::Later) {
                delivered = second.handOver(QStringLiteral("show"));
            }
        }));
        later->start();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        first.listen();
        EXPECT_EQ(nextHandOver(), QStringLiteral("show"));
        ASSERT_TRUE(later->wait(20000));
        EXPECT_TRUE(delivered);
    }
}

// How another user's attempt to hand something over ended.
enum class Intrusion { Refused, Delivered, OtherError, StillPrivileged };

const char* describe(Intrusion intrusion)
{
    switch (intrusion) {
    case Intrusion::Refused:
        return "refused";
    case Intrusion::Delivered:
        return "delivered";
    case Intrusion::OtherError:
        return "failed for another reason than permissions";
    case Intrusion::StillPrivileged:
        return "could not drop privileges";
    }
    return "?";
}

constexpr uid_t kNobody = 65534;

// The child runs no Qt: it drops to nobody and sends a complete hand-over the way any program could, straight
// to the socket file. Only permission refusals count as refused, so a wrong path cannot pass for a locked door.
Intrusion intrude(const QString& socketPath, const QString& text)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << text;
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof(address.sun_path)) {
        return Intrusion::OtherError;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));

    const pid_t child = fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || ::setuid(0) == 0) {
            _exit(3);
        }
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) {
            _exit(2);
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            _exit(errno == EACCES || errno == EPERM ? 1 : 2);
        }
        const bool written = ::write(fd, message.constData(), static_cast<size_t>(message.size())) == message.size();
        ::close(fd);
        _exit(written ? 0 : 2);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return Intrusion::OtherError;
    }
    const Intrusion results[] = {Intrusion::Delivered, Intrusion::Refused, Intrusion::OtherError,
                                 Intrusion::StillPrivileged};
    return WEXITSTATUS(status) < 4 ? results[WEXITSTATUS(status)] : Intrusion::OtherError;
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

class SingleInstanceOtherUserTest : public SingleInstanceTest {
protected:
    void SetUp() override
    {
        if (::getuid() != 0) {
            GTEST_SKIP() << "needs root to act as another user";
        }
        // Others may pass through the test's folders, so only the instance's own folder and socket can stop them.
        setMode(root(), 0711);
    }

    QString root() const { return QString::fromStdString(temp.path()); }

    // A runtime folder of its own per case, passable for others like a real one.
    QString runtimeFolder(const QString& name)
    {
        const QString path = root() + name;
        EXPECT_TRUE(QDir().mkpath(path));
        setMode(path, 0711);
        return path;
    }
};

TEST_F(SingleInstanceOtherUserTest, CannotHandOverToTheRunningInstance)
{
    struct Case {
        const char* name;
        mode_t folderBefore; // a folder already there before the start; 0: none
        mode_t folderAfter;  // loosened after the start, as a careless tool might; 0: left alone
        mode_t socketAfter;
        Intrusion expected;
    };
    const Case cases[] = {
        {"as started", 0, 0, 0, Intrusion::Refused},
        {"folder left open by someone before", 0777, 0, 0, Intrusion::Refused},
        {"folder opened later, socket still private", 0, 0755, 0, Intrusion::Refused},
        // The check of the check: with both doors open the very same attempt gets through.
        {"folder and socket opened later", 0, 0755, 0777, Intrusion::Delivered},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = runtimeFolder(QStringLiteral("run%1").arg(index++)) + QStringLiteral("/tapseek");
        if (c.folderBefore != 0) {
            ASSERT_TRUE(QDir().mkpath(folder));
            setMode(folder, c.folderBefore);
        }
        SingleInstance first(folder);
        ASSERT_EQ(first.claim(), Claim::First);
        first.listen();
        received.clear();
        first.setReceiver([this](const QString& text) { received << text; });
        const QString socket = folder + QStringLiteral("/Tapseek.socket");
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(modeOf(socket) & 0077, 0u) << std::oct << modeOf(socket);
        EXPECT_EQ(modeOf(folder + QStringLiteral("/Tapseek.lock")) & 0022, 0u);
        if (c.folderAfter != 0) {
            setMode(folder, c.folderAfter);
        }
        if (c.socketAfter != 0) {
            setMode(socket, c.socketAfter);
        }

        const Intrusion result = intrude(socket, QStringLiteral("intruder"));
        EXPECT_STREQ(describe(result), describe(c.expected));
        // The owner's own hand-over comes behind any that got in, so nothing is waited for in vain.
        ASSERT_TRUE(handOverServed(folder, QStringLiteral("owner")));
        if (c.expected == Intrusion::Delivered) {
            EXPECT_EQ(nextHandOver().toStdString(), "intruder");
        }
        EXPECT_EQ(nextHandOver().toStdString(), "owner");
        EXPECT_TRUE(received.isEmpty()) << received.join(' ').toStdString();
    }
}

// The instance's folder was put there by someone else, who waits in it with a live lock and a socket: a start
// must neither take that for a running instance and send its request there, nor change the folder behind a link.
TEST_F(SingleInstanceOtherUserTest, AFolderPutThereBySomeoneElseIsNotUsed)
{
    struct Case {
        const char* name;
        bool throughLink; // the instance's folder is a link to the target
        uid_t owner;      // of the target
        mode_t mode;
    };
    const Case cases[] = {
        {"another user's folder", false, kNobody, 0777},
        {"a link to another user's folder", true, kNobody, 0777},
        {"a link to a folder of the user's own", true, 0, 0755},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString run = runtimeFolder(QStringLiteral("run%1").arg(index++));
        const QString target = run + (c.throughLink ? QStringLiteral("/target") : QStringLiteral("/tapseek"));
        ASSERT_TRUE(QDir().mkpath(target));
        setMode(target, c.mode);
        ASSERT_EQ(::chown(QFile::encodeName(target).constData(), c.owner, c.owner), 0);
        if (c.throughLink) {
            ASSERT_TRUE(QFile::link(target, run + QStringLiteral("/tapseek")));
        }
        QLockFile planted(target + QStringLiteral("/Tapseek.lock"));
        ASSERT_TRUE(planted.tryLock(0));
        QLocalServer listener;
        listener.setSocketOptions(QLocalServer::WorldAccessOption);
        ASSERT_TRUE(listener.listen(target + QStringLiteral("/Tapseek.socket")));

        // What the program does at every start: neither a hand-over into that folder nor a run beside whatever
        // holds its lock.
        SingleInstance start(run + QStringLiteral("/tapseek"));
        const Claim claim = start.claim();
        if (claim == Claim::Later) {
            start.handOver(QStringLiteral("show"));
        }
        EXPECT_EQ(claim, Claim::Unsafe);
        EXPECT_FALSE(listener.waitForNewConnection(0));
        EXPECT_EQ(modeOf(target), c.mode);
    }
}

// A connection made the way any program could, without Qt; closed when the object goes.
class RawConnection {
public:
    explicit RawConnection(const QString& socketPath) : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const sockaddr_un address = socketAddress(socketPath);
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawConnection() { ::close(m_fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return m_connected; }
    int fd() const { return m_fd; }
    // True once the instance has shut its end (an end of file, or a reset after unread data).
    bool closedByPeer() const
    {
        char byte = 0;
        const ssize_t got = ::recv(m_fd, &byte, 1, MSG_DONTWAIT);
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

private:
    int m_fd;
    bool m_connected = false;
};

int closedCount(const std::vector<std::unique_ptr<RawConnection>>& connections)
{
    return static_cast<int>(std::count_if(connections.begin(), connections.end(),
                                          [](const auto& connection) { return connection->closedByPeer(); }));
}

QString socketIn(const QString& folder)
{
    return folder + QStringLiteral("/Tapseek.socket");
}

// A child sends up to `total` bytes that announce one endless text; it reports how many the instance let it
// write before it shut the door. Before the limit the instance kept every byte in memory.
TEST_F(SingleInstanceTest, AFloodIsCutOffAndDeliversNothing)
{
    SingleInstance first(folder());
    ASSERT_EQ(first.claim(), Claim::First);
    first.listen();
    first.setReceiver([this](const QString& text) { received << text; });

    constexpr qint64 kTotal = 64LL * 1024 * 1024;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = fork();
    if (child == 0) {
        ::close(report[0]);
        RawConnection connection(socketIn(folder()));
        std::vector<char> chunk(64 * 1024, 'A');
        std::memset(chunk.data(), 0x7F, 4); // a text length far beyond anything sent
        qint64 sent = 0;
        while (connection.connected() && sent < kTotal) {
            const ssize_t n = ::send(connection.fd(), chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += n;
        }
        (void)!::write(report[1], &sent, sizeof sent);
        _exit(0);
    }
    ::close(report[1]);
    bool ended = false;
    ASSERT_TRUE(processEventsUntil([&] { return ended = ended || ::waitpid(child, nullptr, WNOHANG) == child; }));
    qint64 sent = -1;
    ASSERT_EQ(::read(report[0], &sent, sizeof sent), static_cast<ssize_t>(sizeof sent));
    ::close(report[0]);

    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, 8 * 1024 * 1024) << "the instance took " << sent << " bytes";
    ASSERT_TRUE(handOverServed(folder(), QStringLiteral("owner")));
    EXPECT_EQ(nextHandOver().toStdString(), "owner");
    EXPECT_TRUE(received.isEmpty()) << received.join(' ').toStdString();
}

TEST_F(SingleInstanceTest, AConnectionThatSaysNothingIsDropped)
{
    SingleInstance::Limits limits;
    limits.connectionMs = 200;
    SingleInstance first(folder(), limits);
    ASSERT_EQ(first.claim(), Claim::First);
    first.listen();
    first.setReceiver([this](const QString& text) { received << text; });

    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<RawConnection>(socketIn(folder())));
        ASSERT_TRUE(idle.back()->connected());
    }
    EXPECT_TRUE(processEventsUntil([&] { return closedCount(idle) == 3; })) << closedCount(idle) << " dropped";

    ASSERT_TRUE(handOverServed(folder(), QStringLiteral("owner")));
    EXPECT_EQ(nextHandOver().toStdString(), "owner");
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(SingleInstanceTest, ConnectionsBeyondTheLimitAreDropped)
{
    SingleInstance::Limits limits;
    limits.connections = 4;
    limits.connectionMs = 3600 * 1000; // none drops for silence here
    SingleInstance first(folder(), limits);
    ASSERT_EQ(first.claim(), Claim::First);
    first.listen();
    first.setReceiver([this](const QString& text) { received << text; });

    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 10; ++i) {
        held.push_back(std::make_unique<RawConnection>(socketIn(folder())));
    }
    EXPECT_TRUE(processEventsUntil([&] { return closedCount(held) >= 6; }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(closedCount(held), 6);

    // Once the held ones go, the owner gets through again; a try that comes before the instance has seen them
    // go is dropped like any other beyond the limit, so the owner tries again as a person would.
    held.clear();
    EXPECT_TRUE(processEventsUntil([&] {
        handOverServed(folder(), QStringLiteral("owner"));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return !received.isEmpty();
    }));
    EXPECT_EQ(received.count(QStringLiteral("owner")), received.size()) << received.join(' ').toStdString();
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentOverride {
public:
    void set(const char* name, const QByteArray& value)
    {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name)
    {
        remember(name);
        qunsetenv(name);
    }
    ~EnvironmentOverride()
    {
        for (const auto& [name, value] : m_old) {
            if (value) {
                qputenv(name.c_str(), *value);
            } else {
                qunsetenv(name.c_str());
            }
        }
    }

private:
    void remember(const char* name)
    {
        m_old.emplace_back(name,
                           qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<QByteArray>>> m_old;
};

// Without a runtime folder the instance's folder lies in the shared temporary folder, where another user may
// make the name first. Two starts must still find each other, and the other user's folder stays untouched.
TEST_F(SingleInstanceOtherUserTest, AFolderTakenInTheTemporaryFolderLeadsToOneOfTheUsersOwn)
{
    const QString tmp = root() + QStringLiteral("tmp");
    ASSERT_TRUE(QDir().mkpath(tmp));
    setMode(tmp, 01777);
    const QString taken = tmp + QStringLiteral("/tapseek-") + QString::number(::getuid());
    ASSERT_TRUE(QDir().mkpath(taken));
    setMode(taken, 0777);
    ASSERT_EQ(::chown(QFile::encodeName(taken).constData(), kNobody, kNobody), 0);

    struct Case {
        const char* name;
        QString home;
        bool runs; // false: every candidate is taken, and the start refuses
    };
    temp.write("not-a-folder", "x");
    const Case cases[] = {
        {"a home to fall back on", root() + QStringLiteral("home"), true},
        {"no usable home", root() + QStringLiteral("not-a-folder"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvironmentOverride environment;
        environment.unset("XDG_RUNTIME_DIR");
        environment.set("TMPDIR", QFile::encodeName(tmp));
        environment.set("HOME", QFile::encodeName(c.home));

        const QString chosen = ts::platform::instanceFolder();
        SingleInstance first(chosen);
        SingleInstance second(ts::platform::instanceFolder());
        if (c.runs) {
            EXPECT_TRUE(chosen.startsWith(c.home)) << chosen.toStdString();
            EXPECT_EQ(first.claim(), Claim::First);
            EXPECT_EQ(second.claim(), Claim::Later);
            EXPECT_EQ(modeOf(chosen), 0700u);
        } else {
            EXPECT_EQ(chosen, taken);
            EXPECT_EQ(first.claim(), Claim::Unsafe);
            EXPECT_EQ(second.claim(), Claim::Unsafe);
        }
        EXPECT_EQ(modeOf(taken), 0777u);
        EXPECT_TRUE(QDir(taken).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
    }
}

TEST_F(SingleInstanceTest, NobodyListeningMeansNoHandOver)
{
    SingleInstance lonely(folder());
    EXPECT_FALSE(lonely.handOver(QStringLiteral("show")));
}

// Another program of the user's holds connections open and says nothing, as many as it likes: a start of the
// user's must still get through, and not only once the idle ones time out.
TEST_F(SingleInstanceTest, IdleConnectionsDoNotShutOutAStart)
{
    SingleInstance first(folder());
    ASSERT_EQ(first.claim(), Claim::First);
    first.listen();
    first.setReceiver([this](const QString& text) { received << text; });

    for (const int idleCount : {8, 30}) {
        SCOPED_TRACE(idleCount);
        std::vector<std::unique_ptr<RawConnection>> idle;
        for (int i = 0; i < idleCount; ++i) {
            idle.push_back(std::make_unique<RawConnection>(socketIn(folder())));
            ASSERT_TRUE(idle.back()->connected());
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        EXPECT_TRUE(handOverServed(folder(), QStringLiteral("owner")));
        EXPECT_EQ(nextHandOver().toStdString(), "owner");
    }
}

// A listener that takes connections into its queue and never reads them: what a hung instance looks like.
class MuteListener {
public:
    explicit MuteListener(const QString& socketPath) : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const sockaddr_un address = socketAddress(socketPath);
        m_listening =
            ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 && ::listen(m_fd, 16) == 0;
    }
    ~MuteListener() { ::close(m_fd); }
    MuteListener(const MuteListener&) = delete;
    MuteListener& operator=(const MuteListener&) = delete;
    bool listening() const { return m_listening; }

private:
    int m_fd;
    bool m_listening = false;
};

TEST_F(SingleInstanceTest, AHandOverNobodyTakesIsNoSuccess)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const MuteListener hung(socketIn(folder()));
    ASSERT_TRUE(hung.listening());
    SingleInstance::Limits limits;
    limits.answerMs = 300;
    EXPECT_FALSE(SingleInstance(folder(), limits).handOver(QStringLiteral("show")));
}

// A start from a menu has no terminal: the user is told in a window, in the language of their settings.
TEST_F(SingleInstanceTest, ALaterStartThatIsNotAnsweredSaysSo)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    QLockFile lock(folder() + QStringLiteral("/Tapseek.lock"));
    ASSERT_TRUE(lock.tryLock(0));
    const MuteListener hung(socketIn(folder()));
    ASSERT_TRUE(hung.listening());

    const QString log = QString::fromStdString(temp.path()) + QStringLiteral("messages.txt");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(temp.path()) + "run");
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(temp.path()) + "config");
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TAPSEEK_MESSAGE_LOG"), log);
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TS_PROGRAM_DIR "/tapseek"), {QStringLiteral("/quick")});
    const auto shown = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    EXPECT_TRUE(processEventsUntil([&] { return !shown().isEmpty(); }));
    EXPECT_TRUE(shown().contains(QStringLiteral("did not answer"))) << shown().toStdString();
    process.kill();
    process.waitForFinished();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
