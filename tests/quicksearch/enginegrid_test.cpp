#include "catalogue/picturecache.h"
#include "quicksearch/enginegrid.h"
#include "quicksearch/popuplayout.h"
#include "tempfolder.h"
#include "widgets/namedpartsquery.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace ts::quicksearch {
namespace {

// A window with a button before the grid and one after it in the Tab order. Every engine has a picture file that
// does not exist, so each shows the built-in picture.
class EngineGridTest : public testing::Test {
protected:
    // `pictures` gives the engines from the first on a picture file of one colour each.
    void build(int engineCount, int iconsPerRow, int disabledRow = -1, const std::vector<QColor>& pictures = {})
    {
        std::vector<SearchEngine> engines;
        for (int row = 0; row < engineCount; ++row) {
            std::string picture = "none.png";
            if (static_cast<std::size_t>(row) < pictures.size()) {
                picture = "p" + std::to_string(row) + ".png";
                QImage image(18, 18, QImage::Format_RGB32);
                image.fill(pictures[static_cast<std::size_t>(row)]);
                image.save(QString::fromStdString(m_folder.file(picture)), "PNG");
            }
            engines.push_back(SearchEngine{"Engine " + std::to_string(row + 1), std::nullopt, picture, std::nullopt,
                                           row != disabledRow});
        }
        const pictures::PictureCache cache(m_folder.path());
        m_grid.showEngines(engines, cache, m_folder.path(), iconsPerRow, 1.0,
                           [this](std::size_t row) { m_clicked.push_back(row); });
        m_grid.setOnFocus([this](std::optional<int> icon) { m_focusMoves.push_back(icon); });
        m_grid.resize(m_grid.sizeHint());
        QWidget::setTabOrder(&m_before, &m_grid);
        QWidget::setTabOrder(&m_grid, &m_after);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
    }

    // Press and release of `button` at `press` and `release` in the grid; whether the grid took the press.
    bool click(QPoint press, QPoint release, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent down(QEvent::MouseButtonPress, press, m_grid.mapToGlobal(press), button, button, Qt::NoModifier);
        QApplication::sendEvent(&m_grid, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, release, m_grid.mapToGlobal(release), button, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(&m_grid, &up);
        return down.isAccepted();
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }

    widgets::NamedPartsQuery::Part part(const QString& name)
    {
        widgets::NamedPartsQuery query;
        QApplication::sendEvent(&m_grid, &query);
        for (const auto& found : query.parts) {
            if (found.name == name) {
                return found;
            }
        }
        return {};
    }

    test::TempFolder m_folder;
    QWidget m_window;
    QPushButton m_before{QString::fromUtf8("before"), &m_window};
    EngineGrid m_grid{m_window};
    QPushButton m_after{QString::fromUtf8("after"), &m_window};
    std::vector<std::size_t> m_clicked;
    std::vector<std::optional<int>> m_focusMoves;
};

// Ten engines, four in a row, the third disabled: nine icons, the last row holding one.
TEST_F(EngineGridTest, ClickOpensTheEngineOfTheIconUnderThePointerOnly)
{
    build(10, 4, 2);
    ASSERT_EQ(m_grid.iconCount(), 9);
    const QPoint lastIcon = layout::iconRect(8, 4).center();
    struct Case {
        const char* what;
        QPoint press;
        QPoint release;
        Qt::MouseButton button;
        bool taken;
        std::vector<std::size_t> clicked;
    };
    const Case cases[] = {
        {"the first icon", {5, 5}, {5, 5}, Qt::LeftButton, true, {0}},
        {"the third icon, past the disabled engine", {47, 10}, {47, 10}, Qt::LeftButton, true, {3}},
        {"the last icon of the last row", lastIcon, lastIcon, Qt::LeftButton, true, {9}},
        {"beside the last icon of the last row",
         lastIcon + QPoint(21, 0),
         lastIcon + QPoint(21, 0),
         Qt::LeftButton,
         false,
         {}},
        {"the gap between two icons", {23, 10}, {23, 10}, Qt::LeftButton, false, {}},
        {"the gap between two rows", {10, 23}, {10, 23}, Qt::LeftButton, false, {}},
        {"the margin before the first icon", {2, 10}, {2, 10}, Qt::LeftButton, false, {}},
        {"released on the next icon", {5, 5}, {26, 5}, Qt::LeftButton, true, {}},
        {"released on the gap", {5, 5}, {23, 5}, Qt::LeftButton, true, {}},
        {"the right button", {5, 5}, {5, 5}, Qt::RightButton, true, {}},
    };
    for (const Case& c : cases) {
        m_clicked.clear();
        EXPECT_EQ(click(c.press, c.release, c.button), c.taken) << c.what;
        EXPECT_EQ(m_clicked, c.clicked) << c.what;
    }
}

// Tab walks every icon in order and then leaves the grid; Shift+Tab comes back in on the last icon. The probe's
// parts and the accessible name follow the focused icon.
TEST_F(EngineGridTest, TabWalksEveryIconInOrder)
{
    constexpr int kIcons = 60;
    build(kIcons, 7);
    m_before.setFocus();
    ASSERT_TRUE(m_before.hasFocus());
    for (int icon = 0; icon < kIcons; ++icon) {
        key(Qt::Key_Tab);
        ASSERT_TRUE(m_grid.hasFocus()) << icon;
        ASSERT_EQ(m_focusMoves.back(), icon);
        const QString name = QString::fromUtf8("IMG_") + QString::number(icon + 1);
        EXPECT_TRUE(part(name).focus) << icon;
        EXPECT_EQ(part(name).geometry, layout::iconRect(icon, 7)) << icon;
        EXPECT_EQ(m_grid.accessibleName(), QString::fromUtf8("Engine ") + QString::number(icon + 1));
    }
    key(Qt::Key_Tab);
    EXPECT_TRUE(m_after.hasFocus());
    EXPECT_EQ(m_focusMoves.back(), std::nullopt);
    EXPECT_FALSE(part(QString::fromUtf8("IMG_60")).focus);

    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(m_focusMoves.back(), kIcons - 1);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(m_focusMoves.back(), kIcons - 2);
    key(Qt::Key_Return);
    EXPECT_EQ(m_clicked, std::vector<std::size_t>{kIcons - 2});
    EXPECT_TRUE(part(QString::fromUtf8("IMG_61")).name.isEmpty());
}

// The grid draws the pictures itself, the whole of it for the first frame and a part of it when a frame moves
// away: each picture in its icon's place, white around them.
TEST_F(EngineGridTest, DrawsEachPictureInItsPlaceForAnyPartRepainted)
{
    const std::vector<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    build(5, 3, -1, colours);
    const auto colourAt = [](const QImage& image, QPoint at) {
        return image.pixelColor(at).rgb();
    };
    const QImage whole = m_grid.grab().toImage();
    for (int icon = 0; icon < 5; ++icon) {
        const QRect place = layout::iconRect(icon, 3);
        for (const QPoint corner : {place.topLeft(), place.bottomRight()}) {
            EXPECT_EQ(colourAt(whole, corner), colours[static_cast<std::size_t>(icon)].rgb()) << icon;
        }
    }
    for (const QPoint gap : {QPoint(2, 2), QPoint(22, 10), QPoint(10, 23), QPoint(44, 30)}) {
        EXPECT_EQ(colourAt(whole, gap), QColor(Qt::white).rgb()) << gap.x() << "," << gap.y();
    }
    // Where the hover frame around the fifth icon was: parts of four icons and the gaps between them.
    const QRect framed = layout::iconRect(4, 3).adjusted(-12, -12, 12, 12);
    const QImage part = m_grid.grab(framed).toImage();
    const struct {
        QPoint at;
        QColor colour;
    } expected[] = {{{0, 0}, Qt::red}, {{part.width() - 1, 0}, Qt::blue}, {{12, 12}, Qt::cyan}, {{10, 10}, Qt::white}};
    for (const auto& e : expected) {
        EXPECT_EQ(colourAt(part, e.at), e.colour.rgb()) << e.at.x() << "," << e.at.y();
    }
}

TEST_F(EngineGridTest, WithoutIconsTabPassesTheGridOver)
{
    build(0, 5);
    m_before.setFocus();
    key(Qt::Key_Tab);
    EXPECT_TRUE(m_after.hasFocus());
    EXPECT_TRUE(m_focusMoves.empty());
}

} // namespace
} // namespace ts::quicksearch
