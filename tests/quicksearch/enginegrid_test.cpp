#include "catalogue/picturecache.h"
#include "quicksearch/enginegrid.h"
#include "quicksearch/popuplayout.h"
#include "tempfolder.h"
#include "widgets/namedpartsquery.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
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
    void build(int engineCount, int iconsPerRow, int disabledRow = -1, const std::vector<QColor>& pictures = {},
               const std::vector<std::string>& titles = {})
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
            const std::string title = static_cast<std::size_t>(row) < titles.size()
                                          ? titles[static_cast<std::size_t>(row)]
                                          : "Engine " + std::to_string(row + 1);
            engines.push_back(SearchEngine{title, std::nullopt, picture, std::nullopt, row != disabledRow});
        }
        const pictures::PictureCache cache(m_folder.path());
        m_grid.showEngines(engines, cache, m_folder.path(), iconsPerRow, 1.0,
                           [this](std::size_t row) { m_clicked.push_back(row); });
        m_grid.setOnFocus([this](std::optional<int> icon) { m_focusMoves.push_back(icon); });
        m_grid.setOnTyped([this](const QString& typed) { m_typed.push_back(typed); });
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

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }

    // Each character as the key that types it.
    void type(const QString& text)
    {
        for (const QChar character : text) {
            key(QKeySequence(QString(character)).isEmpty() ? 0 : QKeySequence(QString(character))[0].key(),
                Qt::NoModifier, QString(character));
        }
    }

    // The grid's own colour at the centre of an icon: how lit it is drawn.
    QRgb shownColour(int icon) { return m_grid.grab().toImage().pixel(layout::iconRect(icon, m_perRow).center()); }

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
    std::vector<QString> m_typed;
    int m_perRow = 4;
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

// The keyboard chooses among many engines without walking them one by one: the arrows across the grid as drawn,
// Home and End, Return on the focused icon.
TEST_F(EngineGridTest, ArrowsHomeAndEndMoveAcrossTheGrid)
{
    build(10, 4); // the last row holds two
    m_before.setFocus();
    key(Qt::Key_Tab);
    ASSERT_EQ(m_focusMoves.back(), 0);
    const struct {
        int key;
        int focused;
    } steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 5}, {Qt::Key_Down, 9},  {Qt::Key_Down, 9},  {Qt::Key_Up, 5},
                 {Qt::Key_Left, 4},  {Qt::Key_Left, 3}, {Qt::Key_End, 9},   {Qt::Key_Home, 0},  {Qt::Key_Left, 0},
                 {Qt::Key_Down, 4},  {Qt::Key_Down, 8}, {Qt::Key_Right, 9}, {Qt::Key_Right, 9}, {Qt::Key_Up, 5}};
    for (const auto& step : steps) {
        key(step.key);
        EXPECT_EQ(m_focusMoves.back(), step.focused) << step.key;
        EXPECT_TRUE(part(QString::fromUtf8("IMG_") + QString::number(step.focused + 1)).focus);
    }
    key(Qt::Key_Return);
    EXPECT_EQ(m_clicked, std::vector<std::size_t>{5});
}

// Typing names engines by the start of a word of their titles: the others dim in their places, the first one
// named takes the focus, Backspace takes a letter back, and the first Escape takes the filter back.
TEST_F(EngineGridTest, TypingFiltersAndTheFirstMatchTakesTheFocus)
{
    m_perRow = 3;
    const std::vector<QColor> colours(6, Qt::blue);
    build(6, 3, -1, colours, {"Google", "Wikipedia (de)", "Wörterbuch", "Bing", "Wiktionary", "Web 2.0"});
    m_before.setFocus();
    key(Qt::Key_Tab);
    const QRgb lit = shownColour(0);

    type(QStringLiteral("w"));
    EXPECT_EQ(m_focusMoves.back(), 1);
    EXPECT_EQ(m_typed.back(), QStringLiteral("w"));
    EXPECT_NE(shownColour(0), lit);
    EXPECT_EQ(shownColour(1), lit);
    type(QStringLiteral("o"));
    EXPECT_EQ(m_focusMoves.back(), 2); // "wo" names "Wörterbuch" only
    EXPECT_NE(shownColour(1), lit);
    key(Qt::Key_Backspace);
    EXPECT_EQ(m_typed.back(), QStringLiteral("w"));
    key(Qt::Key_Right);
    EXPECT_EQ(m_focusMoves.back(), 2);
    key(Qt::Key_Right);
    EXPECT_EQ(m_focusMoves.back(), 4); // past Bing, which is dim
    type(QStringLiteral("e"));
    EXPECT_EQ(m_focusMoves.back(), 5);
    type(QStringLiteral("b2")); // a digit once a filter has begun is part of it
    EXPECT_EQ(m_typed.back(), QStringLiteral("web2"));
    EXPECT_TRUE(m_clicked.empty());
    key(Qt::Key_Return);
    EXPECT_EQ(m_clicked, std::vector<std::size_t>{5});

    type(QStringLiteral("x")); // nothing is named: nothing opens
    key(Qt::Key_Return);
    EXPECT_EQ(m_clicked.size(), 1u);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&m_grid, &escape);
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_TRUE(m_typed.back().isEmpty());
    EXPECT_EQ(shownColour(3), lit);
    QKeyEvent second(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&m_grid, &second);
    EXPECT_FALSE(second.isAccepted()); // the popup's own: it closes
}

// Before a filter is typed, the digits 1 to 9 open the first nine icons as drawn.
TEST_F(EngineGridTest, DigitsOpenTheFirstNineIcons)
{
    build(12, 4, 1); // the second engine is disabled: the second icon is the third engine
    m_before.setFocus();
    key(Qt::Key_Tab);
    type(QStringLiteral("2"));
    EXPECT_EQ(m_clicked, std::vector<std::size_t>{2});
    type(QStringLiteral("9"));
    EXPECT_EQ(m_clicked, (std::vector<std::size_t>{2, 9}));
    type(QStringLiteral("0")); // no tenth: it begins a filter
    EXPECT_EQ(m_clicked.size(), 2u);
    EXPECT_EQ(m_typed.back(), QStringLiteral("0"));
}

} // namespace
} // namespace ts::quicksearch
