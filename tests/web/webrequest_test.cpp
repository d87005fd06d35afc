// Fetches against a web server on 127.0.0.1 that misbehaves on purpose.
#include "localhttpserver.h"
#include "web/webrequest.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using ts::FetchLimits;
using ts::FetchResult;
using ts::test::LocalHttpServer;
using Outcome = FetchResult::Outcome;

FetchLimits limits(std::size_t maxBytes, std::chrono::milliseconds deadline = std::chrono::seconds(30))
{
    FetchLimits result;
    result.maxBytes = maxBytes;
    result.deadline = deadline;
    return result;
}

LocalHttpServer::Manner drip()
{
    LocalHttpServer::Manner manner;
    manner.dripEveryMs = 50;
    return manner;
}

FetchResult fetch(const LocalHttpServer& server, const std::string& path, const FetchLimits& given = limits(100))
{
    return ts::fetchPage(QUrl(server.url(path)), given);
}

TEST(FetchPage, OnlyASuccessfulAnswerWithinTheLimitCounts)
{
    LocalHttpServer server;
    server.setPage("/page", {200, "text/html", QByteArray(100, 'a')});
    server.setPage("/long", {200, "text/html", QByteArray(101, 'a')});
    server.setPage("/missing", {404, "text/html", "<p>not here</p>"});
    server.setPage("/broken", {500, "text/html", "<!-- VERSION BEGIN -->9.9<!-- VERSION END -->"});
    server.setPage("/moved", {302, "text/html", ""}, {server.url("/page").toUtf8()});
    server.setPage("/to-a-file", {302, "text/html", ""}, {"file:///etc/passwd"});
    server.setPage("/to-ftp", {301, "text/html", ""}, {"ftp://127.0.0.1/x"});
    server.setPage("/nowhere", {302, "text/html", "moved"});
    const struct {
        const char* path;
        Outcome outcome;
    } cases[] = {
        {"/page", Outcome::Fetched},  {"/long", Outcome::Failed},    {"/missing", Outcome::Failed},
        {"/broken", Outcome::Failed}, {"/moved", Outcome::Fetched},  {"/to-a-file", Outcome::Failed},
        {"/to-ftp", Outcome::Failed}, {"/nowhere", Outcome::Failed},
    };
    for (const auto& c : cases) {
        const FetchResult result = fetch(server, c.path);
        EXPECT_EQ(result.outcome, c.outcome) << c.path;
        EXPECT_EQ(result.body.isEmpty(), c.outcome != Outcome::Fetched) << c.path;
    }
}

TEST(FetchPage, OnlyWebAddressesAreFetched)
{
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/", "/etc/passwd", "", "javascript:alert(1)"}) {
        EXPECT_EQ(ts::fetchPage(QUrl(address), limits(100)).outcome, Outcome::Failed) << address;
    }
}

// A body without end is given up once it passes the limit, instead of growing without bound.
TEST(FetchPage, EndlessBodyStopsAtTheLimit)
{
    LocalHttpServer server;
    LocalHttpServer::Manner endless;
    endless.endless = true;
    server.setPage("/endless", {200, "text/html", "start"}, endless);
    EXPECT_EQ(fetch(server, "/endless", limits(1024 * 1024)).outcome, Outcome::Failed);
}

// Progress now and then does not keep a fetch alive past its deadline.
TEST(FetchPage, TrickleEndsAtTheDeadline)
{
    LocalHttpServer server;
    server.setPage("/drip", {200, "text/html", QByteArray(100000, 'd')}, drip());
    EXPECT_EQ(fetch(server, "/drip", limits(1024 * 1024, std::chrono::milliseconds(1500))).outcome, Outcome::Failed);
}

// While a fetch waits, its dialog's Cancel ends it, and other windows take no input.
TEST(FetchPage, CancelEndsTheWaitAndOtherWindowsWaitMeanwhile)
{
    LocalHttpServer server;
    server.setPage("/drip", {200, "text/html", QByteArray(100000, 'd')}, drip());
    QPushButton other("other");
    other.show();
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });
    bool dialogSeen = false;
    QTimer poke;
    QObject::connect(&poke, &QTimer::timeout, [&] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&other, &press);
        QApplication::sendEvent(&other, &release);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(window);
            if (dialog != nullptr && dialog->isVisible()) {
                EXPECT_EQ(dialog->labelText(), server.url("/drip"));
                dialogSeen = true;
                auto* cancel = dialog->findChild<QPushButton*>();
                ASSERT_NE(cancel, nullptr);
                QMouseEvent down(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                                 Qt::NoModifier);
                QMouseEvent up(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton,
                               Qt::NoModifier);
                QApplication::sendEvent(cancel, &down);
                QApplication::sendEvent(cancel, &up);
            }
        }
    });
    poke.start(100);
    EXPECT_EQ(fetch(server, "/drip", limits(1024 * 1024)).outcome, Outcome::Cancelled);
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(otherClicks, 0);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
