// Runs against a real kglobalaccel on a private session bus (tests/wayland/kglobalaccel_run.py starts both).
#include "platform/wayland/kdebindings.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

using ts::platform::KdeBindings;
using Search = ts::platform::DesktopBindings::Search;
namespace keys = ts::keys;

// Qt packs modifiers and key into one int, the form kglobalaccel reports: 0x04000000 for Ctrl,
// 0x08000000 for Alt and 0x57 for W give 0x0C000057.
constexpr int kCtrlAltW = int(Qt::ControlModifier) | int(Qt::AltModifier) | Qt::Key_W;
constexpr int kCtrlAltE = int(Qt::ControlModifier) | int(Qt::AltModifier) | Qt::Key_E;

QDBusMessage call(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall("org.kde.kglobalaccel", path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

// Asks the daemon itself, not KdeBindings, which keys an action holds. A failed call gives {-1}
// instead of an empty list, so a check for "no shortcut" cannot pass merely because the bus call
// failed.
QList<int> shortcutOf(const QStringList& action)
{
    const QDBusReply<QList<int>> reply = call("/kglobalaccel", "org.kde.KGlobalAccel", "shortcut", {action});
    return reply.isValid() ? reply.value() : QList<int>{-1};
}

class KdeBindingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("TS_KGLOBALACCEL")) {
            GTEST_SKIP() << "needs kglobalaccel on a private bus: run through tests/wayland/kglobalaccel_run.py";
        }
        ASSERT_TRUE(KdeBindings::reachable());
    }
};

TEST_F(KdeBindingsTest, RegistersTheShortcutAndHearsItsPress)
{
    // Declared outside the block because the handler captures it by reference and must not outlive
    // it.
    std::optional<Search> pressed;
    {
        KdeBindings kde;
        kde.setPressHandler([&pressed](Search search) { pressed = search; });
        ASSERT_TRUE(kde.bind(Search::Quick, keys::kDefaultQuickSearch));
        EXPECT_EQ(shortcutOf(KdeBindings::actionId(Search::Quick)), QList<int>{kCtrlAltW});

        // Has the daemon act as if the key had been pressed, so no keyboard is needed.
        call("/component/tapseek", "org.kde.kglobalaccel.Component", "invokeShortcut",
             {QStringLiteral("quick-search")});
        QElapsedTimer clock;
        clock.start();
        // The press comes back over D-Bus and is delivered through the event loop, so the loop has
        // to be run here. After 10 seconds without one, pressed is still empty and the comparison
        // below fails instead of hanging.
        while (!pressed && clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        EXPECT_EQ(pressed, Search::Quick);

        // Another combination replaces the first.
        ASSERT_TRUE(kde.bind(Search::Quick, keys::kCtrl | keys::kAlt | 'Q'));
        // The whole list is compared, so Ctrl+Alt+W remaining beside the new key would fail too.
        EXPECT_EQ(shortcutOf(KdeBindings::actionId(Search::Quick)),
                  QList<int>{int(Qt::ControlModifier) | int(Qt::AltModifier) | Qt::Key_Q});
    }
    // The end leaves no shortcut of ours behind.
    EXPECT_TRUE(shortcutOf(KdeBindings::actionId(Search::Quick)).isEmpty());
}

TEST_F(KdeBindingsTest, AKeyAnotherComponentHoldsIsRefusedAndStaysItsOwn)
{
    // An action is named by component and action id, followed by the display texts of both;
    // holder() builds its "Other program: Search" from the display texts.
    const QStringList other{"otherprogram", "search", "Other program", "Search"};
    call("/kglobalaccel", "org.kde.KGlobalAccel", "doRegister", {other});
    call("/kglobalaccel", "org.kde.KGlobalAccel", "setShortcut",
         {other, QVariant::fromValue(QList<int>{kCtrlAltE}), 2u | 4u});
    // Makes sure the key is really taken first, otherwise the refusal below would prove nothing.
    ASSERT_EQ(shortcutOf(other), QList<int>{kCtrlAltE});
    {
        KdeBindings kde;
        EXPECT_FALSE(kde.bind(Search::Standard, keys::kDefaultStandardSearch));
        EXPECT_EQ(kde.holder(keys::kDefaultStandardSearch), "Other program: Search") << "the refusal names it";
        EXPECT_TRUE(kde.bind(Search::Quick, keys::kDefaultQuickSearch));
        EXPECT_EQ(kde.holder(keys::kDefaultQuickSearch), "") << "our own key is held by nobody else";
        kde.unbind(Search::Quick);
        EXPECT_TRUE(shortcutOf(KdeBindings::actionId(Search::Quick)).isEmpty());
    }
    // Checked after kde is destroyed, so neither the refused bind nor the cleanup may have touched
    // the other component's key.
    EXPECT_EQ(shortcutOf(other), QList<int>{kCtrlAltE});
}

// A run that was killed leaves its shortcuts registered; the next one removes them even when it binds nothing.
TEST_F(KdeBindingsTest, LeftoversOfAKilledRunAreRemovedAndOnlyThose)
{
    const QStringList other{"otherprogram", "search", "Other program", "Search"};
    // Both actions are registered directly over the bus, so the KdeBindings object created later
    // knows of no bind of its own, just as after a killed run. The other program's action shows
    // that the removal stays limited to ours.
    for (const QStringList& action : {KdeBindings::actionId(Search::Quick), other}) {
        call("/kglobalaccel", "org.kde.KGlobalAccel", "doRegister", {action});
    }
    call("/kglobalaccel", "org.kde.KGlobalAccel", "setShortcut",
         {KdeBindings::actionId(Search::Quick), QVariant::fromValue(QList<int>{kCtrlAltW}), 2u | 4u});
    call("/kglobalaccel", "org.kde.KGlobalAccel", "setShortcut",
         {other, QVariant::fromValue(QList<int>{kCtrlAltE}), 2u | 4u});
    ASSERT_EQ(shortcutOf(KdeBindings::actionId(Search::Quick)), QList<int>{kCtrlAltW});

    KdeBindings kde;
    kde.removeLeftovers();
    EXPECT_TRUE(shortcutOf(KdeBindings::actionId(Search::Quick)).isEmpty());
    EXPECT_EQ(shortcutOf(other), QList<int>{kCtrlAltE});
    // The key is free for the next bind.
    EXPECT_TRUE(kde.bind(Search::Quick, keys::kDefaultQuickSearch));
}

} // namespace
