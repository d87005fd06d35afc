// Fetches against a web server on 127.0.0.1 that misbehaves on purpose.
#include "localhttpserver.h"
#include "web/localaddress.h"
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

// A body without end is given up once it passes the limit, instead of growing without bound: counted as it
// arrives, whether it comes until the connection closes or in chunks. The server can have sent no more than the
// limit and what the sockets' buffers hold by then, far from the hundreds of megabytes of a late check.
TEST(FetchPage, EndlessBodyStopsAtTheLimit)
{
    for (const bool chunked : {false, true}) {
        LocalHttpServer server;
        LocalHttpServer::Manner endless;
        endless.endless = true;
        endless.chunked = chunked;
        server.setPage("/endless", {200, "text/html", "start"}, endless);
        EXPECT_EQ(fetch(server, "/endless", limits(1024 * 1024)).outcome, Outcome::Failed) << chunked;
        EXPECT_LT(server.bodyBytesSent(), 32 * 1024 * 1024) << chunked;
    }
}

// A length over the limit ends the fetch when the headers come; the body, dripped for ever, is not waited for
// (the deadline here is far beyond the test's own time limit).
TEST(FetchPage, AnnouncedLengthOverTheLimitIsRefusedAtOnce)
{
    LocalHttpServer server;
    LocalHttpServer::Manner huge;
    huge.announcedLength = "10000000000";
    huge.dripEveryMs = 50;
    server.setPage("/huge", {200, "text/html", "x"}, huge);
    EXPECT_EQ(fetch(server, "/huge", limits(1024 * 1024, std::chrono::hours(1))).outcome, Outcome::Failed);
}

TEST(LeadRule, PublicPagesDoNotLeadIntoTheUsersNetwork)
{
    const struct {
        const char* address;
        bool local;
    } addresses[] = {
        {"127.0.0.1", true},
        {"127.8.9.10", true},
        {"10.1.2.3", true},
        {"172.16.0.1", true},
        {"172.31.255.255", true},
        {"192.168.1.1", true},
        {"169.254.169.254", true},
        {"100.64.0.1", true},
        {"0.0.0.0", true},
        {"::1", true},
        {"::", true},
        {"fe80::1", true},
        {"fd00::1", true},
        {"::ffff:127.0.0.1", true},
        {"::ffff:192.168.0.1", true},
        {"93.184.216.34", false},
        {"172.32.0.1", false},
        {"192.169.0.1", false},
        {"2606:2800:220:1::1", false},
        {"::ffff:93.184.216.34", false},
    };
    for (const auto& a : addresses) {
        EXPECT_EQ(ts::isLocalAddress(QHostAddress(QString::fromLatin1(a.address))), a.local) << a.address;
    }
    const QHostAddress publicSite("93.184.216.34");
    const QHostAddress otherSite("2606:2800:220:1::1");
    const QHostAddress loopback("127.0.0.1");
    const QHostAddress router("192.168.1.1");
    EXPECT_TRUE(ts::mayLeadTo(publicSite, otherSite));
    EXPECT_FALSE(ts::mayLeadTo(publicSite, loopback));
    EXPECT_FALSE(ts::mayLeadTo(otherSite, router));
    // An address the user typed on their own machine or network may lead anywhere.
    EXPECT_TRUE(ts::mayLeadTo(loopback, router));
    EXPECT_TRUE(ts::mayLeadTo(router, publicSite));
}

// Both sides are on this machine, so the test stands the public web in with a rule of its own: 127.0.0.1 counts
// as public and 127.0.0.2 (a second server) as the user's network. Everything else is what a real fetch does:
// the redirect is answered, its target looked up and judged, and the private server must never be asked.
TEST(FetchPage, RedirectFromAPublicAddressDoesNotLeadIntoTheUsersNetwork)
{
    LocalHttpServer site;
    LocalHttpServer inside(QStringLiteral("127.0.0.2"));
    inside.setPage("/secret", {200, "text/html", "router settings"});
    site.setPage("/page", {200, "text/html", "public page"});
    site.setPage("/to-inside", {302, "text/html", ""}, {inside.url("/secret").toUtf8()});
    site.setPage("/to-site", {302, "text/html", ""}, {site.url("/page").toUtf8()});
    inside.setPage("/to-site", {302, "text/html", ""}, {site.url("/page").toUtf8()});
    const QHostAddress insideAddress(QStringLiteral("127.0.0.2"));
    FetchLimits simulated = limits(1024);
    simulated.leadRule = [insideAddress](const QHostAddress& origin, const QHostAddress& target) {
        return origin == insideAddress || target != insideAddress;
    };
    EXPECT_EQ(ts::fetchPage(QUrl(site.url("/to-inside")), simulated).outcome, Outcome::Failed);
    EXPECT_EQ(ts::fetchPage(QUrl(site.url("/to-site")), simulated).outcome, Outcome::Fetched);
    EXPECT_EQ(ts::fetchPage(QUrl(inside.url("/to-site")), simulated).outcome, Outcome::Fetched);
    // The origin by its name: looked up, then judged by its addresses.
    const auto byName = [&site](const std::string& path) {
        return QUrl(site.url(path).replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost")));
    };
    EXPECT_EQ(ts::fetchPage(byName("/to-inside"), simulated).outcome, Outcome::Failed);
    EXPECT_EQ(ts::fetchPage(byName("/to-site"), simulated).outcome, Outcome::Fetched);
    // A link of a public page (a later fetch of the same chain) is judged by the chain's origin.
    FetchLimits linked = simulated;
    linked.origin = QUrl(site.url("/page"));
    EXPECT_EQ(ts::fetchPage(QUrl(inside.url("/secret")), linked).outcome, Outcome::Failed);
    EXPECT_EQ(inside.requestCount(), 1); // only the one to /to-site
    // With the real rule both servers are the user's machine: an address typed there may lead anywhere on it.
    EXPECT_EQ(fetch(site, "/to-inside", limits(1024)).outcome, Outcome::Fetched);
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
