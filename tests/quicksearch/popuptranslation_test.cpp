/*
 * Checks that translatePopup puts the texts of a language file into a popup's widgets, finding
 * them by object name. The fixture builds a small popup with German or design texts. The test then
 * writes a configuration and two language files to a temporary folder, which serves as both folder
 * arguments, and compares texts and hints after each of two calls.
 */
#include "quicksearch/componenthint.h"
#include "quicksearch/popuptranslation.h"
#include "tempfolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace ts::quicksearch {
namespace {

// The kinds of component the popup names in its section.
class PopupTranslation : public ::testing::Test {
protected:
    PopupTranslation()
    {
        popup.setObjectName("ts_form");
        popup.setWindowTitle("Design");
        title = named(new QLabel("Tapseek", &popup), "title_");
        close = named(new QWidget(&popup), "close_");
        setHint(*close, "Close");
        list = named(new QComboBox(&popup), "google_");
        list->addItems({"Bitte wählen", "AND"});
        quote = named(new QCheckBox("Anführungszeichen", &popup), "andere_1_");
        undo = named(new QAction("Rückgängig", &popup), "undo_");
    }
    template <typename T> static T* named(T* object, const char* name)
    {
        object->setObjectName(name);
        return object;
    }

    // The popup owns the label, boxes and action through their Qt parent, so the raw pointers
    // below must not be deleted by hand.
    test::TempFolder folder;
    QWidget popup;
    QLabel* title;
    QWidget* close;
    QComboBox* list;
    QCheckBox* quote;
    QAction* undo;
};

TEST_F(PopupTranslation, TakesSectionTsFormOfTheChosenLanguage)
{
    folder.write("config.dat", "[Settings]\nlang=7\n");
    // The [main_form] title must lose to the one in [ts_form]. The keys "a.b.Caption" and ".Hint"
    // name no object here and must do no harm.
    folder.write("english.tsl", "[main_form]\ntitle_.Caption=Wrong section\n"
                                "[ts_form]\nCaption=Window\ntitle_.Caption=Two~~lines\nclose_.Hint=\n"
                                "a.b.Caption=x\n.Hint=nobody\n"
                                "google_.Text=Please choose\nandere_1_.Caption=Quotes\nundo_.Caption=Undo\n"
                                "google_.Hint=Operators\n");
    folder.write("german.tsl", "[ts_form]\ntitle_.Caption=Deutsch\n");
    translatePopup(popup, folder.path(), folder.path());
    EXPECT_EQ(title->text(), "Two\nlines") << "the popup's widgets break lines with LF alone";
    EXPECT_EQ(popup.windowTitle(), "Design") << "the popup takes no texts of its own";
    EXPECT_EQ(hintOf(*close), "Close") << "empty values are passed over";
    EXPECT_EQ(list->itemText(0), "Please choose");
    EXPECT_EQ(list->itemText(1), "AND");
    EXPECT_EQ(hintOf(*list), "Operators");
    EXPECT_TRUE(list->toolTip().isEmpty()) << "hints go to the title line, not to tool tips";
    EXPECT_EQ(quote->text(), "Quotes");
    EXPECT_EQ(undo->text(), "Undo");

    // Without a lang entry german.tsl is read. Its title replaces the English one, so an already
    // translated popup can be translated again.
    folder.write("config.dat", "[Settings]\n");
    translatePopup(popup, folder.path(), folder.path());
    EXPECT_EQ(title->text(), "Deutsch");
}

} // namespace
} // namespace ts::quicksearch
