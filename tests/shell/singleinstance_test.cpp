#include "singleinstance.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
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
