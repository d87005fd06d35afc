#include "singleinstance.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ts::SingleInstance;
using ts::test::TempFolder;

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
        return process.waitForFinished(30000) && process.exitCode() == 0;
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
    ASSERT_TRUE(first.claim());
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
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(secondStart(c.arguments)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(nextHandOver(), c.expected) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(SingleInstanceTest, PathsOfAnyLengthAndRelativePaths)
{
    SingleInstance first(folder());
    ASSERT_TRUE(first.claim());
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
    ASSERT_TRUE(first.claim());
    EXPECT_FALSE(second.claim());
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
    EXPECT_TRUE(next.claim());
}

TEST_F(SingleInstanceTest, HandOversDuringStartUpWaitForTheReceiver)
{
    SingleInstance first(folder());
    ASSERT_TRUE(first.claim());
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
        ASSERT_TRUE(first.claim());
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
        ASSERT_TRUE(SingleInstance(folder).handOver(QStringLiteral("owner")));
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

        // What the program does at every start.
        SingleInstance start(run + QStringLiteral("/tapseek"));
        const bool first = start.claim();
        if (!first) {
            start.handOver(QStringLiteral("show"));
        }
        EXPECT_TRUE(first);
        EXPECT_FALSE(listener.waitForNewConnection(0));
        EXPECT_EQ(modeOf(target), c.mode);
    }
}

TEST_F(SingleInstanceTest, NobodyListeningMeansNoHandOver)
{
    SingleInstance lonely(folder());
    EXPECT_FALSE(lonely.handOver(QStringLiteral("show")));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
