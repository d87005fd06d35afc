/*
 * Tests the two halves of translating a window apart from each other. WindowTranslator reads the
 * section named after the window and passes its entries to a ComponentTexts rule through the
 * virtual setText(). The first two tests put a recording rule there and look at the calls; the
 * last one calls the program's own rule directly and looks at the widgets.
 */
#include "language/componenttexts.h"
#include "language/windowtranslator.h"
#include "tempfolder.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace ts::language {
namespace {

// Records what the translator hands to the rule.
class RecordingTexts final : public ComponentTexts {
public:
    struct Call {
        QString object;
        QByteArray designName;
        QString value;
        bool isWindow;
    };
    void setText(QObject& object, const QByteArray& designName, const QString& value, bool isWindow) const override
    {
        calls.push_back({object.objectName(), designName, value, isWindow});
    }
    // Mutable because setText() is const in the base class, yet has to record.
    mutable std::vector<Call> calls;
};

class TranslateWindow : public ::testing::Test {
protected:
    TranslateWindow()
    {
        window.setObjectName("ts_form");
        // The window owns the label as its parent and deletes it.
        auto* title = new QLabel(&window);
        title->setObjectName("title_");
    }

    QWidget window;
    test::TempFolder temp;
};

TEST_F(TranslateWindow, HandsEveryEntryOfTheWindowsSectionToTheRule)
{
    // Section and component names match in any case, and blanks inside the brackets do not matter.
    // Three of the entries reach the rule: the empty title_.Hint, the unknown component and the
    // other window's section give no call.
    temp.write("english.tsl", "[main_form]\ntitle_.Caption=other window\n"
                              "[ TS_FORM ]\nCaption=Window\nTITLE_.Caption=Two~~lines\ntitle_.Hint=\n"
                              "missing_.Hint=nobody\n.Hint=nobody\n");
    const RecordingTexts rule;
    WindowTranslator(rule).translateWindow(window, temp.file("english.tsl"));
    // Stops the test before the fixed indices below could run past the end.
    ASSERT_EQ(rule.calls.size(), 3u);
    EXPECT_EQ(rule.calls[0].object, "ts_form");
    EXPECT_EQ(rule.calls[0].designName, "Caption");
    EXPECT_EQ(rule.calls[0].value, "Window");
    EXPECT_TRUE(rule.calls[0].isWindow);
    EXPECT_EQ(rule.calls[1].object, "title_");
    EXPECT_EQ(rule.calls[1].designName, "Caption");
    EXPECT_EQ(rule.calls[1].value, "Two\r\nlines");
    EXPECT_FALSE(rule.calls[1].isWindow);
    // A key with nothing before the dot names a text of the window; the rule decides whether it has one.
    EXPECT_EQ(rule.calls[2].object, "ts_form");
    EXPECT_EQ(rule.calls[2].designName, "Hint");
    EXPECT_TRUE(rule.calls[2].isWindow);
}

TEST_F(TranslateWindow, MissingFileChangesNothing)
{
    const RecordingTexts rule;
    WindowTranslator(rule).translateWindow(window, temp.file("missing.tsl"));
    EXPECT_TRUE(rule.calls.empty());
}

TEST_F(TranslateWindow, ProgramRuleSetsTheToolkitPropertyAndWidensLabels)
{
    auto* label = window.findChild<QLabel*>("title_");
    // Shrinks the label to one letter first, so that the width check below can hold only if
    // setText() widens it.
    label->setText("x");
    label->adjustSize();
    const ComponentTexts rule;
    rule.setText(*label, "Caption", "A much longer caption", false);
    rule.setText(*label, "Hint", "Tip", false);
    rule.setText(window, "Caption", "Window", true);
    // A property the rule does not know must leave the texts set before as they are.
    rule.setText(*label, "Font", "Arial", false);
    EXPECT_EQ(label->text(), "A much longer caption");
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_EQ(label->toolTip(), "Tip");
    EXPECT_EQ(window.windowTitle(), "Window");
}

} // namespace
} // namespace ts::language
