#include "scenario.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <optional>

namespace ts::test {
namespace {

constexpr int kPopup = 0;

std::vector<EngineFixture> engines(int count, int firstDisabled = -1)
{
    std::vector<EngineFixture> list;
    for (int i = 0; i < count; ++i) {
        EngineFixture engine{"Engine " + std::to_string(i + 1), "https://e" + std::to_string(i + 1) + ".test/?q=[KEY]"};
        engine.enabled = i != firstDisabled;
        list.push_back(engine);
    }
    return list;
}

unsigned long windowId(const QJsonObject& state)
{
    return static_cast<unsigned long>(state[QString::fromUtf8("window")].toInteger());
}

// Shown and active: only then does the window manager have it where the probe says, ready for clicks.
bool shown(const QJsonObject& state)
{
    return Scenario::windowRect(state).width() > 0 && state[QString::fromUtf8("active")].toBool();
}

void closePopup(Scenario& scenario, const QJsonObject& state)
{
    scenario.clickWidget(state, "close_");
    EXPECT_EQ(scenario.waitHost(), 0);
}

struct SizeCase {
    const char* name;
    int engines;
    int iconsPerRow;
    QSize size;
    std::vector<QPoint> icons; // places of the first icons to check
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupSize : public testing::TestWithParam<SizeCase> {};

TEST_P(PopupSize, LaysOutOneIconPerEnabledEngine)
{
    Scenario scenario;
    scenario.writeSettings("ICount=" + std::to_string(GetParam().iconsPerRow) + "\n");
    scenario.writeCatalogue(engines(GetParam().engines));
    scenario.setSelection("primary", "word");
    scenario.movePointer(QPoint(100, 120));
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(shown);
    ASSERT_TRUE(waitFor([&] { return scenario.xGeometry(windowId(state)).size() == GetParam().size; }))
        << scenario.xGeometry(windowId(state)).width() << "x" << scenario.xGeometry(windowId(state)).height();
    EXPECT_EQ(scenario.xGeometry(windowId(state)).topLeft(), QPoint(100, 120));
    for (std::size_t i = 0; i < GetParam().icons.size(); ++i) {
        const std::string name = "IMG_" + std::to_string(i + 1);
        EXPECT_EQ(Scenario::rect(Scenario::widget(state, name.c_str())), QRect(GetParam().icons[i], QSize(18, 18)))
            << name;
    }
    const std::string last = "IMG_" + std::to_string(GetParam().engines);
    EXPECT_FALSE(Scenario::widget(state, last.c_str()).isEmpty());
    const std::string beyond = "IMG_" + std::to_string(GetParam().engines + 1);
    EXPECT_TRUE(Scenario::widget(state, beyond.c_str()).isEmpty());
    closePopup(scenario, state);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PopupSize,
    testing::Values(
        SizeCase{"ThreeOfFive", 3, 5, QSize(130, 47), {{20, 20}, {41, 20}, {62, 20}}},
        SizeCase{"FiveOfFive", 5, 5, QSize(131, 47), {{20, 20}, {41, 20}, {62, 20}, {83, 20}, {104, 20}}},
        SizeCase{"SixOfFive", 6, 5, QSize(131, 68), {{20, 20}, {41, 20}, {62, 20}, {83, 20}, {104, 20}, {20, 41}}},
        SizeCase{"TwentyFiveOfTwenty", 25, 20, QSize(446, 68), {{20, 20}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Popup, DisabledEngineLeavesNoGap)
{
    Scenario scenario;
    scenario.writeCatalogue(engines(4, 1));
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(shown);
    EXPECT_EQ(Scenario::rect(Scenario::widget(state, "IMG_2")).topLeft(), QPoint(41, 20));
    EXPECT_EQ(Scenario::rect(Scenario::widget(state, "IMG_3")).topLeft(), QPoint(62, 20));
    EXPECT_TRUE(Scenario::widget(state, "IMG_4").isEmpty());
    // The second icon is the third engine: hovering shows its title.
    const QRect window = Scenario::windowRect(state);
    scenario.movePointer(window.topLeft() + QPoint(50, 29));
    const QJsonObject hovered = scenario.waitForPopup([](const QJsonObject& s) {
        return Scenario::widget(s, "title_")[QString::fromUtf8("text")].toString() == QString::fromUtf8("Engine 3");
    });
    EXPECT_TRUE(Scenario::widget(hovered, "rahmen")[QString::fromUtf8("visible")].toBool());
    EXPECT_EQ(Scenario::rect(Scenario::widget(hovered, "rahmen")), QRect(40, 19, 20, 20));
    // And a click on it searches the third engine, past the disabled one.
    scenario.clickWidget(hovered, "IMG_2");
    EXPECT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].address, "https://e3.test/?q=word");
}

// The icons are parts of one widget: the pointer moving over them, with no widget boundary crossed, must still
// move the frame and the title line from icon to icon and clear them over the gaps.
TEST(Popup, HoverFollowsThePointerFromIconToGapToIcon)
{
    Scenario scenario;
    scenario.writeCatalogue(engines(6));
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(shown);
    const QRect window = Scenario::windowRect(state);
    struct Step {
        QPoint at; // in the window
        const char* title;
        std::optional<QRect> frame;
    };
    const Step steps[] = {
        {{50, 29}, "Engine 2", QRect(40, 19, 20, 20)},
        {{60, 29}, "Tapseek", std::nullopt}, // the gap between the second and the third icon
        {{70, 29}, "Engine 3", QRect(61, 19, 20, 20)},
        {{29, 50}, "Engine 6", QRect(19, 40, 20, 20)}, // straight on to the next row
        {{50, 50}, "Tapseek", std::nullopt},           // beside the last icon of the last row
    };
    for (const Step& step : steps) {
        scenario.movePointer(window.topLeft() + step.at);
        const QJsonObject hovered = scenario.waitForPopup([&](const QJsonObject& s) {
            const QJsonObject frame = Scenario::widget(s, "rahmen");
            return Scenario::widget(s, "title_")[QString::fromUtf8("text")].toString() ==
                       QString::fromUtf8(step.title) &&
                   frame[QString::fromUtf8("visible")].toBool() == step.frame.has_value();
        });
        if (step.frame) {
            EXPECT_EQ(Scenario::rect(Scenario::widget(hovered, "rahmen")), *step.frame) << step.title;
        }
    }
    closePopup(scenario, state);
}

TEST(Popup, StaysInsideTheWorkAreaAndTakesThePointerAlong)
{
    Scenario scenario;
    scenario.writeCatalogue(engines(5));
    scenario.setSelection("primary", "word");
    scenario.movePointer(QPoint(1270, 300));
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(shown);
    ASSERT_TRUE(waitFor([&] { return scenario.xGeometry(windowId(state)) == QRect(1149, 300, 131, 47); }))
        << scenario.xGeometry(windowId(state)).x();
    EXPECT_EQ(scenario.pointer(), QPoint(1149, 300));
    closePopup(scenario, state);
}

TEST(Popup, BottomEdgeKeepsTheWindowOnScreen)
{
    Scenario scenario;
    scenario.writeCatalogue(engines(6));
    scenario.setSelection("primary", "word");
    scenario.movePointer(QPoint(5, 795));
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(shown);
    ASSERT_TRUE(waitFor([&] { return scenario.xGeometry(windowId(state)) == QRect(5, 732, 131, 68); }));
    EXPECT_EQ(scenario.pointer(), QPoint(5, 732));
    closePopup(scenario, state);
}

// Each view of the popup (icons, icons and field, options panel) keeps the whole window inside the work area;
// leaving a larger view puts the window back where the smaller one was.
struct ViewStep {
    const char* click; // null: the popup as it opens
    QRect window;
};

struct EdgeCase {
    const char* name;
    QPoint pointer;
    const char* selection; // null: nothing marked
    std::vector<ViewStep> steps;
};

void PrintTo(const EdgeCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupViewAtTheEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(PopupViewAtTheEdge, StaysInsideTheWorkArea)
{
    Scenario scenario;
    scenario.writeCatalogue(engines(5));
    if (GetParam().selection != nullptr) {
        scenario.setSelection("primary", GetParam().selection);
    }
    scenario.movePointer(GetParam().pointer);
    scenario.startHost(kPopup);
    QJsonObject state = scenario.waitForPopup(shown);
    for (const ViewStep& step : GetParam().steps) {
        if (step.click != nullptr) {
            scenario.clickWidget(state, step.click);
        }
        state = scenario.waitForPopup([&](const QJsonObject& s) { return Scenario::windowRect(s) == step.window; });
        ASSERT_EQ(scenario.xGeometry(windowId(state)), step.window) << (step.click ? step.click : "opened");
    }
    closePopup(scenario, state);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, PopupViewAtTheEdge,
    testing::Values(
        EdgeCase{"OptionsPanelAtTheBottomRight",
                 {1275, 795},
                 "word",
                 {{nullptr, {1149, 753, 131, 47}}, {"extp_", {956, 711, 324, 89}}, {"save_2_", {1149, 753, 131, 47}}}},
        EdgeCase{"FieldAndOptionsPanelAtTheBottomRight",
                 {1275, 795},
                 "word",
                 {{nullptr, {1149, 753, 131, 47}},
                  {"edit_", {1149, 708, 131, 92}},
                  {"extp_", {956, 711, 324, 89}},
                  {"save_2_", {1149, 708, 131, 92}},
                  {"edit_", {1149, 753, 131, 47}}}},
        EdgeCase{"FieldForNothingMarkedAtTheBottom", {5, 795}, nullptr, {{nullptr, {5, 708, 131, 92}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A catalogue taller than the screen would put most of its icons off the screen: the popup keeps to the work
// area, with room below for the search field and beside the icons for the scroll bar, and its icons scroll, under
// the wheel and to the icon that the keyboard reaches, which can then be clicked. 1,000 engines at 20 a row would
// make a view 446 x 1,076 pixels.
TEST(Popup, CatalogueTallerThanTheScreenScrollsInsideTheWorkArea)
{
    Scenario scenario;
    scenario.writeSettings("ICount=20\n");
    scenario.writeCatalogue(engines(1000));
    scenario.setSelection("primary", "word");
    scenario.movePointer(QPoint(100, 120));
    scenario.startHost(kPopup);
    QJsonObject state = scenario.waitForPopup(shown);
    ASSERT_TRUE(waitFor([&] {
        const QRect window = scenario.xGeometry(windowId(state));
        return window.topLeft() == QPoint(100, 45) && window.height() == 755 && window.width() > 446;
    })) << testing::PrintToString(scenario.xGeometry(windowId(state)));
    const QRect window = scenario.xGeometry(windowId(state));
    EXPECT_EQ(Scenario::rect(Scenario::widget(state, "IMG_1")), QRect(20, 20, 18, 18));

    scenario.clickAt(window.topLeft() + QPoint(200, 300), 5);
    state = scenario.waitForPopup(
        [](const QJsonObject& s) { return Scenario::rect(Scenario::widget(s, "IMG_1")).y() < 20; });
    EXPECT_LT(Scenario::rect(Scenario::widget(state, "IMG_1")).y(), 20) << "the wheel scrolls the icons";

    // Shift+Tab from the field: edit, options, close, then the last icon.
    scenario.key("shift+Tab shift+Tab shift+Tab shift+Tab");
    state = scenario.waitForPopup([](const QJsonObject& s) {
        return s[QString::fromUtf8("focused")].toString() == QString::fromUtf8("IMG_1000");
    });
    const QRect last = Scenario::rect(Scenario::widget(state, "IMG_1000"));
    EXPECT_TRUE(QRect(QPoint(0, 0), window.size()).contains(last)) << testing::PrintToString(last);
    EXPECT_EQ(Scenario::rect(Scenario::widget(state, "IMG_1")).x(), 20)
        << "every column shows without scrolling across";
    const QJsonObject frame = Scenario::widget(state, "focus_frame");
    EXPECT_TRUE(frame[QString::fromUtf8("visible")].toBool());
    EXPECT_EQ(Scenario::rect(frame), last.adjusted(-2, -2, 2, 2));

    scenario.clickWidget(state, "IMG_1000");
    EXPECT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.waitForOpened(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].address, "https://e1000.test/?q=word");
}

// A dragged popup is where the user wants it: the views fit the work area from there.
TEST(Popup, ViewsFollowTheDraggedPopup)
{
    Scenario scenario;
    scenario.writeCatalogue(engines(5));
    scenario.setSelection("primary", "word");
    scenario.movePointer(QPoint(100, 120));
    scenario.startHost(kPopup);
    QJsonObject state = scenario.waitForPopup(shown);
    const QPoint title =
        Scenario::windowRect(state).topLeft() + Scenario::rect(Scenario::widget(state, "title_")).center();
    scenario.drag(title, title + QPoint(900, 600));
    const QRect dropped(1000, 720, 131, 47);
    state = scenario.waitForPopup([&](const QJsonObject& s) { return Scenario::windowRect(s) == dropped; });
    scenario.clickWidget(state, "extp_");
    state = scenario.waitForPopup([](const QJsonObject& s) { return Scenario::windowRect(s).width() == 324; });
    EXPECT_EQ(scenario.xGeometry(windowId(state)), QRect(956, 711, 324, 89));
    scenario.clickWidget(state, "save_2_");
    state = scenario.waitForPopup([](const QJsonObject& s) { return Scenario::windowRect(s).width() == 131; });
    EXPECT_EQ(scenario.xGeometry(windowId(state)), dropped);
    closePopup(scenario, state);
}

TEST(Popup, OpacityOfTenPercentIsAlphaTwentyFive)
{
    Scenario scenario({true, true});
    scenario.writeSettings("OPACITY=10\n");
    scenario.writeCatalogue(engines(2));
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(shown);
    std::string property;
    ASSERT_TRUE(waitFor([&] {
        property = scenario.xProperty(windowId(state), "_NET_WM_WINDOW_OPACITY");
        return property.find(" = ") != std::string::npos;
    })) << property;
    const unsigned long long value = std::stoull(property.substr(property.find(" = ") + 3));
    EXPECT_EQ(value * 255 / 0xffffffffULL, 25u);
    closePopup(scenario, state);
}

TEST(Popup, WithoutCompositingTheWindowStaysOpaque)
{
    Scenario scenario;
    scenario.writeSettings("OPACITY=10\n");
    scenario.writeCatalogue(engines(2));
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(shown);
    EXPECT_EQ(state[QString::fromUtf8("opacity")].toDouble(), 1.0);
    closePopup(scenario, state);
}

// One damaged picture used to end every press before the popup showed. Now it shows a placeholder, and every
// engine, the damaged one included, still searches when clicked.
TEST(Popup, DamagedPictureLeavesEveryEngineUsable)
{
    Scenario scenario;
    scenario.writeDataFile("s_img/damaged.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture at all");
    std::vector<EngineFixture> list = engines(3);
    list[1].title = "Damaged";
    list[1].picture = "damaged.png";
    scenario.writeCatalogue(list);
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup, {"--cycles", "2"});
    QJsonObject state = scenario.waitForPopup(shown);
    const QRect window = Scenario::windowRect(state);
    scenario.movePointer(window.topLeft() + QPoint(50, 29));
    state = scenario.waitForPopup([](const QJsonObject& s) {
        return Scenario::widget(s, "title_")[QString::fromUtf8("text")].toString() == QString::fromUtf8("Damaged");
    });
    scenario.clickWidget(state, "IMG_2");
    state = scenario.waitForPopup(
        [](const QJsonObject& s) { return s[QString::fromUtf8("cycle")].toInt() == 1 && shown(s); });
    scenario.clickWidget(state, "IMG_3");
    EXPECT_EQ(scenario.waitHost(), 0);
    const auto calls = scenario.waitForOpened(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].address, "https://e2.test/?q=word");
    EXPECT_EQ(calls[1].address, "https://e3.test/?q=word");
    EXPECT_TRUE(scenario.report("exception").empty());
}

// Resting on one of the first nine icons shows, beside its title, the digit that opens it; the tenth has none.
TEST(Popup, HoverShowsTheDigitOfTheFirstNineIcons)
{
    Scenario scenario;
    scenario.writeCatalogue(engines(12));
    scenario.writeSettings("ICount=10\n");
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(shown);
    const QRect window = Scenario::windowRect(state);
    const auto digitShown = [](const QJsonObject& s) {
        const QJsonObject hint = Scenario::widget(s, "digit_hint");
        return hint[QString::fromUtf8("visible")].toBool() ? hint[QString::fromUtf8("text")].toString() : QString();
    };
    const struct {
        const char* icon;
        const char* title;
        const char* digit;
    } steps[] = {{"IMG_3", "Engine 3", "3"}, {"IMG_9", "Engine 9", "9"}, {"IMG_10", "Engine 10", ""}};
    for (const auto& step : steps) {
        scenario.movePointer(window.topLeft() + Scenario::rect(Scenario::widget(state, step.icon)).center());
        const QJsonObject hovered = scenario.waitForPopup([&](const QJsonObject& s) {
            return Scenario::widget(s, "title_")[QString::fromUtf8("text")].toString() == QString::fromUtf8(step.title);
        });
        EXPECT_EQ(digitShown(hovered), QString::fromUtf8(step.digit)) << step.icon;
    }
    closePopup(scenario, state);
}

// A title is shown in the title line as it is written: markup in it names no picture the popup would load.
TEST(Popup, MarkupInATitleStaysText)
{
    Scenario scenario;
    scenario.writeDataFile("large.bmp", largeBitmap(300, 300));
    const std::string title = "<img src=\"" + scenario.dataFolder() + "large.bmp\"><b>Bold</b>";
    scenario.writeCatalogue({{title, "https://markup.test/?q=[KEY]"}});
    scenario.setSelection("primary", "word");
    scenario.startHost(kPopup);
    const QJsonObject state = scenario.waitForPopup(shown);
    scenario.movePointer(Scenario::windowRect(state).topLeft() + QPoint(29, 29));
    const QJsonObject hovered = scenario.waitForPopup([&](const QJsonObject& s) {
        return Scenario::widget(s, "title_")[QString::fromUtf8("text")].toString() == QString::fromStdString(title);
    });
    EXPECT_LT(Scenario::rect(Scenario::widget(hovered, "title_")).height(), 30);
    closePopup(scenario, hovered);
}

} // namespace
} // namespace ts::test
