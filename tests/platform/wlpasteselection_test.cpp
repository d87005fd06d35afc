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

// A password manager offers its content with a hint beside the text; "secret" keeps the text from being read at
// all, for either selection.
TEST_F(WlPasteSelectionTest, AContentMarkedSecretIsNeverRead)
{
    struct Case {
        const char* what;
        const char* types;
        const char* hint;
        const char* expected;
    };
    const Case cases[] = {
        {"secret", "text/plain\\nx-kde-passwordManagerHint\\nTEXT", "secret", ""},
        {"secret with a line break", "x-kde-passwordManagerHint\\ntext/plain", "secret\\n", ""},
        {"another value", "text/plain\\nx-kde-passwordManagerHint", "public", "MyS3cretPassw0rd"},
        {"no hint offered", "text/plain\\nUTF8_STRING", "secret", "MyS3cretPassw0rd"},
    };
    for (const Case& c : cases) {
        for (const Kind kind : {Kind::Primary, Kind::Clipboard}) {
            const std::string log = temp.file("calls");
            temp.write("calls", "");
            WlPasteSelection selection(standIn("echo \"$@\" >> '" + log +
                                               "'\ncase \"$*\" in\n*--list-types*) printf '" + c.types +
                                               "' ;;\n*x-kde-passwordManagerHint*) printf '" + c.hint +
                                               "' ;;\n*) printf 'MyS3cretPassw0rd' ;;\nesac"));
            EXPECT_EQ(selection.text(kind, kDeadline), QString::fromUtf8(c.expected)) << c.what;
            const QStringList calls = QString::fromStdString(temp.read("calls")).split(u'\n', Qt::SkipEmptyParts);
            EXPECT_EQ(calls.filter(QStringLiteral("--type text")).isEmpty(), *c.expected == '\0')
                << c.what << ": the text is read only when it is no secret";
            EXPECT_EQ(calls.filter(QStringLiteral("--primary")).size(), kind == Kind::Primary ? calls.size() : 0)
                << c.what << ": every call asks for the same selection";
        }
    }
}

// A missing program is named, so that the settings page and the search can say why no text comes.
TEST_F(WlPasteSelectionTest, AMissingProgramIsNoTextAndIsNamed)
{
    WlPasteSelection selection(QString::fromStdString(temp.file("not-installed")));
    EXPECT_EQ(selection.text(Kind::Primary, kDeadline), QString());
    EXPECT_EQ(selection.missingProgram(), "not-installed");
    EXPECT_EQ(WlPasteSelection(standIn("exit 1")).missingProgram(), "");
}

// Found as a start finds it: through PATH, so a PATH without it is a missing program.
TEST_F(WlPasteSelectionTest, IsLookedForInThePath)
{
    standIn("exit 1");
    const QByteArray path = qgetenv("PATH");
    for (const auto& [searched, missing] : {std::pair{temp.path(), ""}, {temp.file("nothing-here"), "wl-paste"}}) {
        qputenv("PATH", QByteArray::fromStdString(searched));
        EXPECT_EQ(WlPasteSelection().missingProgram().toStdString(), missing) << searched;
    }
    qputenv("PATH", path);
}

} // namespace
