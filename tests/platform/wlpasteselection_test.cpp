#include "platform/wayland/wlpasteselection.h"
#include "tempfolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using Kind = ts::platform::ForeignSelection::Kind;
using ts::platform::WlPasteSelection;
using ts::test::TempFolder;

constexpr std::chrono::milliseconds kDeadline{300};

// A stand-in for wl-paste: the script's body decides what it answers; it writes its arguments down.
class WlPasteSelectionTest : public ::testing::Test {
protected:
    QString standIn(const std::string& body)
    {
        temp.write("wl-paste", "#!/bin/sh\necho \"$@\" > \"" + temp.file("arguments") + "\"\n" + body + "\n");
        QFile::setPermissions(QString::fromStdString(temp.file("wl-paste")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return QString::fromStdString(temp.file("wl-paste"));
    }
    TempFolder temp;
};

TEST_F(WlPasteSelectionTest, ReadsTheTextAsItIsAndAsksForTheRightSelection)
{
    WlPasteSelection selection(standIn("printf ' two words\\n\\nÜnïcode '"));
    EXPECT_EQ(selection.text(Kind::Primary, kDeadline), QStringLiteral(" two words\n\nÜnïcode "));
    EXPECT_EQ(temp.read("arguments"), "--primary --no-newline --type text\n");
    EXPECT_EQ(selection.text(Kind::Clipboard, kDeadline), QStringLiteral(" two words\n\nÜnïcode "));
    EXPECT_EQ(temp.read("arguments"), "--no-newline --type text\n");
}

TEST_F(WlPasteSelectionTest, NothingToReadIsNoText)
{
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"no selection", "echo 'No selection' >&2; exit 1"},
        {"a failure after some output", "printf half; exit 2"},
        {"killed", "printf half; kill -9 $$"},
        // An owner that never answers: the reader is ended at the deadline.
        {"a hung owner", "printf half; exec sleep 60"},
    };
    for (const Case& c : cases) {
        WlPasteSelection selection(standIn(c.body));
        EXPECT_EQ(selection.text(Kind::Primary, kDeadline), QString()) << c.what;
    }
}

TEST_F(WlPasteSelectionTest, AMissingProgramIsNoText)
{
    WlPasteSelection selection(QString::fromStdString(temp.file("not-installed")));
    EXPECT_EQ(selection.text(Kind::Primary, kDeadline), QString());
}

} // namespace
