#include "app/mainwindow.h"
#include "fakehotkeys.h"
#include "fakewindows.h"
#include "language/textproperty.h"
#include "language/windowtranslator.h"
#include "platform/autostart.h"
#include "platform/moduleloader.h"
#include "platform/platform.h"
#include "quicksearch/quicksearchpopup.h"
#include "shippedfiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// Every "component.property" a shipped language file names must reach a text of the window it is for: a
// misspelt name or a property the component lacks is passed over silently at run time and leaves the design
// text (German) in the window.
namespace {

using ts::test::shippedDocument;

struct Entry {
    std::string component; // empty: a property of the window itself
    std::string property;
};

Entry splitKey(const std::string& key)
{
    const auto dot = key.find('.');
    if (dot == std::string::npos) {
        return {std::string(), key};
    }
    return {key.substr(0, dot), key.substr(dot + 1)};
}

const char* const kFiles[] = {"german.tsl", "english.tsl"};

class LanguageFileComponents : public testing::TestWithParam<const char*> {};

TEST_P(LanguageFileComponents, MainWindowHasEveryNamedText)
{
    ts::test::FakeHotkeys hotkeys;
    ts::platform::Platform platform;
    platform.autostart = ts::platform::createAutostart();
    platform.modules = ts::platform::createModuleLoader();
    ts::MainWindow form(platform, hotkeys);
    const auto document = shippedDocument(GetParam());
    const auto* section = document.findSection("main_form");
    ASSERT_NE(section, nullptr);
    for (const std::string& key : section->keys()) {
        const Entry entry = splitKey(key);
        const QByteArray designName = QByteArray::fromStdString(entry.property);
        if (entry.component.empty()) {
            EXPECT_FALSE(ts::language::textPropertyFor(form, designName, true).isEmpty()) << key;
            continue;
        }
        const QObject* component = ts::language::findComponent(form, entry.component);
        if (component == nullptr) {
            ADD_FAILURE() << "no component " << key;
            continue;
        }
        EXPECT_FALSE(ts::language::textPropertyFor(*component, designName, false).isEmpty())
            << key << " names a property that " << component->metaObject()->className() << " lacks";
    }
}

// The popup takes its texts by a rule of its own: a "Hint" for every named control, a "Caption" for the labels,
// the check box and the entries of the search field's menu, a "Text" for the operator lists.
TEST_P(LanguageFileComponents, PopupHasEveryNamedText)
{
    ts::platform::Platform platform;
    const ts::quicksearch::CallContext context{};
    ts::quicksearch::QuickSearchPopup popup(context, platform);
    const auto document = shippedDocument(GetParam());
    const auto* section = document.findSection("ts_form");
    ASSERT_NE(section, nullptr);
    for (const std::string& key : section->keys()) {
        const Entry entry = splitKey(key);
        EXPECT_FALSE(entry.component.empty()) << "the popup takes no texts of its own: " << key;
        const QObject* component = ts::language::findComponent(popup, entry.component);
        if (component == nullptr) {
            ADD_FAILURE() << "no component " << key;
            continue;
        }
        if (entry.property == "Caption") {
            EXPECT_TRUE(qobject_cast<const QLabel*>(component) != nullptr ||
                        qobject_cast<const QAbstractButton*>(component) != nullptr ||
                        qobject_cast<const QAction*>(component) != nullptr)
                << key << ": " << component->metaObject()->className() << " shows no caption";
        } else if (entry.property == "Text") {
            EXPECT_TRUE(qobject_cast<const QComboBox*>(component) != nullptr)
                << key << ": only the operator lists take a text";
        } else {
            EXPECT_EQ(entry.property, "Hint") << key;
            EXPECT_TRUE(component->isWidgetType()) << key;
        }
    }
}

// The window is shown in one language and switched back and forth: a label that keeps the width of the text it
// showed first cuts the longer text of the other language.
TEST(LanguageSwitch, LeavesNoLabelCutShort)
{
    ts::test::FakeHotkeys hotkeys;
    ts::platform::Platform platform;
    platform.windows = std::make_unique<ts::test::FakeWindows>(false);
    platform.autostart = ts::platform::createAutostart();
    platform.modules = ts::platform::createModuleLoader();
    ts::MainWindow form(platform, hotkeys);
    ts::language::WindowTranslator languages;
    languages.LoadLanguageFile(ts::test::kProgramFolder + "english.tsl");
    form.show();
    for (const char* file : {"german.tsl", "english.tsl", "german.tsl"}) {
        languages.LoadLanguageFile(ts::test::kProgramFolder + file);
        for (const QLabel* label : form.findChildren<QLabel*>()) {
            if (!label->wordWrap() && !label->text().isEmpty() && !label->objectName().isEmpty()) {
                EXPECT_GE(label->width(), label->sizeHint().width())
                    << file << ": " << label->objectName().toStdString() << " \"" << label->text().toStdString()
                    << "\"";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageFileComponents, testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.index == 0 ? "German" : "English"); });

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
