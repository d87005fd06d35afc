/*
 * Sends a clickable label synthetic Qt events and counts how often its click callback runs. The
 * events go straight to the widget through sendEvent, so no window has to be shown and the counter
 * can be checked as soon as the call returns. The callbacks refer to counters local to each test.
 */
#include "widgets/clicklabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace ts {
namespace {

void sendRelease(QWidget& widget, QPointF at, Qt::MouseButton button)
{
    // The button that went up is passed first; the set of buttons still held is empty, as after a
    // real single-button release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

TEST(ClickLabel, ActsOnALeftReleaseStillOnIt)
{
    QWidget window;
    ClickLabel link("source_", &window);
    link.setText("Quelltext");
    link.resize(80, 16);
    int clicks = 0;
    link.setOnClick([&clicks] { ++clicks; });
    sendRelease(link, {2, 2}, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // The label is 80 wide, so x = 200 lies outside it although the event is still delivered to
    // it.
    sendRelease(link, {200, 2}, Qt::LeftButton);
    EXPECT_EQ(clicks, 1) << "released beside it";
    sendRelease(link, {2, 2}, Qt::RightButton);
    EXPECT_EQ(clicks, 1) << "right button";
    EXPECT_EQ(link.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(link.textFormat(), Qt::PlainText);
}

TEST(ClickLabel, PictureButtonTakesThePictureSizeAndActsOnKeys)
{
    QWidget popup;
    QPixmap picture(18, 14);
    picture.fill(Qt::blue);
    ClickLabel button(popup, "close_", picture);
    ClickLabel larger(popup, "IMG_1", picture, QSize(32, 32));
    EXPECT_EQ(button.size(), QSize(18, 14));
    EXPECT_EQ(larger.size(), QSize(32, 32));
    EXPECT_EQ(button.focusPolicy(), Qt::TabFocus);
    int clicks = 0;
    button.setOnClick([&clicks] { ++clicks; });
    struct Case {
        int key;
        bool repeated;
        int clicksAfter;
    };
    // The counter runs on from row to row, so the order matters: three fresh presses give 1, 2 and
    // 3, then the repeated Return and the A leave it at 3.
    const Case cases[] = {{Qt::Key_Return, false, 1},
                          {Qt::Key_Enter, false, 2},
                          {Qt::Key_Space, false, 3},
                          {Qt::Key_Return, true, 3},
                          {Qt::Key_A, false, 3}};
    for (const Case& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString(), c.repeated);
        QApplication::sendEvent(&button, &press);
        EXPECT_EQ(clicks, c.clicksAfter) << c.key;
        // A held Return never reaches the popup's own Enter handling.
        EXPECT_EQ(press.isAccepted(), c.key != Qt::Key_A) << c.key;
    }
}

} // namespace
} // namespace ts
