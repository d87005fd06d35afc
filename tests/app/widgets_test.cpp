/*
 * Drives the app's widgets and its application class with real Qt events on the offscreen
 * platform. Tests that depend on animation or posted events start an action, let processUntil run
 * the event loop until a condition holds, and then assert the outcome. The others call setters or
 * send key events and check the result right away. main builds an ErrorReportingApplication
 * instead of a plain QApplication, and the last test needs that to see thrown exceptions turned
 * into message boxes.
 */
#include "app/barcontainer.h"
#include "app/collapsiblebar.h"
#include "app/errorreport.h"
#include "app/hotkeyedit.h"
#include "app/valueslider.h"
#include "widgets/messageboxanswers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using ts::CollapsibleBar;

// Runs the event loop until done() holds or ten seconds have passed. It gives no sign which of the
// two happened, so the caller has to assert the outcome afterwards. done() is asked first, so a
// condition that already holds returns without handling an event.
void processUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Three closed bars with bare panels in a shown container. The panels have no layout, so an open
// bar is expected to reach exactly kHeaderHeight + kBodyHeight.
struct Bars {
    Bars()
    {
        for (int i = 0; i < 3; ++i) {
            bars[i] = new CollapsibleBar(QString("bar_%1").arg(i), "caption", &container);
            bars[i]->setPanel(new QWidget);
            container.addBar(bars[i]);
        }
        container.resize(500, 400);
        container.show();
    }
    ts::BarContainer container{"tab_container", nullptr};
    CollapsibleBar* bars[3] = {};
};

TEST(CollapsibleBars, OpeningOneClosesTheOthersAndOnlyOpenPanelsAreEnabled)
{
    Bars b;
    for (CollapsibleBar* bar : b.bars) {
        EXPECT_TRUE(bar->isCollapsed());
        EXPECT_FALSE(bar->panel()->isEnabled());
    }
    b.bars[0]->setCollapsed(false);
    processUntil([&] { return b.bars[0]->height() == CollapsibleBar::kHeaderHeight + CollapsibleBar::kBodyHeight; });
    EXPECT_TRUE(b.bars[0]->panel()->isEnabled());

    b.bars[2]->setCollapsed(false);
    // Bar 2's height is left out of this condition but checked below, so its panel must not become
    // enabled before the roll has reached full height.
    processUntil(
        [&] { return b.bars[0]->height() == CollapsibleBar::kHeaderHeight && b.bars[2]->panel()->isEnabled(); });
    EXPECT_TRUE(b.bars[0]->isCollapsed());
    EXPECT_FALSE(b.bars[0]->panel()->isEnabled());
    EXPECT_FALSE(b.bars[2]->isCollapsed());
    EXPECT_EQ(b.bars[2]->height(), CollapsibleBar::kHeaderHeight + CollapsibleBar::kBodyHeight);

    b.container.openAtOnce(b.bars[1]);
    // No events run between openAtOnce and these checks, so the panels and the collapsed state
    // must have changed inside the call.
    EXPECT_TRUE(b.bars[1]->panel()->isEnabled());
    EXPECT_TRUE(b.bars[2]->isCollapsed());
    EXPECT_FALSE(b.bars[2]->panel()->isEnabled());
}

// A roll that is cut short by an opening at once still ends with the panel enabled.
TEST(CollapsibleBars, OpeningAtOnceFinishesARollCutShort)
{
    Bars b;
    b.bars[0]->setCollapsed(false);
    QApplication::processEvents();
    b.container.openAtOnce(b.bars[0]);
    EXPECT_TRUE(b.bars[0]->panel()->isEnabled());
    processUntil([&] { return b.bars[0]->height() == CollapsibleBar::kHeaderHeight + CollapsibleBar::kBodyHeight; });
    EXPECT_EQ(b.bars[0]->height(), CollapsibleBar::kHeaderHeight + CollapsibleBar::kBodyHeight);
}

// A page laid out taller than the design's body opens in full, follows its content, and the container reports
// the room every header and the tallest page need together.
TEST(CollapsibleBars, BodyFollowsThePanelsLayout)
{
    ts::BarContainer container{"tab_container", nullptr};
    auto* bar = new CollapsibleBar("bar", "caption", &container);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* tall = new QWidget(page);
    // The layout adds its margins to these 400 pixels, which is why the body is expected to be
    // larger than 400 and, after the change below, larger than 500.
    tall->setMinimumSize(300, 400);
    layout->addWidget(tall);
    bar->setPanel(page);
    container.addBar(bar);
    container.addBar(new CollapsibleBar("other", "caption", &container));
    container.show();
    container.openAtOnce(bar);
    const int body = bar->fullBodyHeight();
    EXPECT_GT(body, 400);
    processUntil([&] { return bar->height() == CollapsibleBar::kHeaderHeight + body; });
    EXPECT_EQ(bar->height(), CollapsibleBar::kHeaderHeight + body);
    EXPECT_GE(page->height(), 400);
    EXPECT_GE(container.sizeWithOneBarOpen().height(), 2 * CollapsibleBar::kHeaderHeight + body);
    EXPECT_GE(container.sizeWithOneBarOpen().width(), 302) << "the page's width reaches the container";

    tall->setMinimumHeight(500);
    processUntil([&] { return bar->height() > CollapsibleBar::kHeaderHeight + 500; });
    EXPECT_GT(bar->height(), CollapsibleBar::kHeaderHeight + 500);
}

TEST(ValueSlider, IgnoresValuesOutsideItsRange)
{
    ts::ValueSlider slider("OPACITY_", 0, 90, 90, nullptr);
    slider.setValueIfInRange(30);
    EXPECT_EQ(slider.value(), 30);
    // Values outside 0 to 90 are dropped, not clamped: after 30, a clamp would leave 0 for -1 and
    // 90 for 91 or 95.
    for (int value : {-1, 91, 95}) {
        slider.setValueIfInRange(value);
        EXPECT_EQ(slider.value(), 30) << value;
    }
}

TEST(HotkeyEdit, TypedCombinationsAreShownInTheProgramsLanguage)
{
    ts::HotkeyEdit edit("hot_oha_hot", ts::keys::kDefaultQuickSearch, nullptr);
    EXPECT_EQ(edit.text(), "Strg+Alt+W");
    // Shift with a letter is taken as Ctrl: Shift+Q is stored as kCtrl | 'Q' and shown as Strg+Q.
    // With the arrow key further down, Ctrl and Shift are both kept.
    QKeyEvent shiftQ(QEvent::KeyPress, Qt::Key_Q, Qt::ShiftModifier);
    QApplication::sendEvent(&edit, &shiftQ);
    EXPECT_EQ(edit.combination(), ts::keys::kCtrl | 'Q');
    EXPECT_EQ(edit.text(), "Strg+Q");
    QKeyEvent ctrlShiftLeft(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(&edit, &ctrlShiftLeft);
    EXPECT_EQ(edit.text(), "Strg+Umsch+Links");
    edit.setLanguage(1);
    EXPECT_EQ(edit.text(), "Ctrl+Shift+Left");
    QKeyEvent ctrlAlone(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(&edit, &ctrlAlone);
    EXPECT_EQ(edit.text(), "Ctrl+Shift+Left");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&edit, &escape);
    EXPECT_FALSE(escape.isAccepted()); // Escape alone belongs to the window
    EXPECT_EQ(edit.text(), "Ctrl+Shift+Left");
}

// Throws from its event handler, as a handler with a failed file write would.
class Thrower final : public QObject {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) {
            throw std::runtime_error("nach /x/config.dat kann nicht geschrieben werden");
        }
        return QObject::event(event);
    }
};

TEST(ErrorReport, ErrorsLetThroughAreShownAndTheProgramGoesOn)
{
    ts::widgets::MessageBoxAnswers answers;
    Thrower thrower;
    // postEvent takes ownership of the heap events and delivers them from the loop, so the
    // exception leaves a handler called by the application. The second event shows that the loop
    // still runs after the first exception.
    QApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QApplication::postEvent(&thrower, new QEvent(QEvent::User));
    processUntil([&] { return answers.texts().size() == 2; });
    EXPECT_EQ(answers.texts().join('|').toStdString(),
              "nach /x/config.dat kann nicht geschrieben werden|nach /x/config.dat kann nicht geschrieben werden");
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application object exists, since Qt picks its platform plugin while
    // that is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ts::ErrorReportingApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
