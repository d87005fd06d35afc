// The update link of the settings bar and the patch start, on the main window of the catalogue editor tests.
#include "catalogueeditorfixture.h"

namespace {

namespace fs = std::filesystem;
using ts::test::TempFolder;
using ts::test::editor::click;
using ts::test::editor::pictureBytes;

class CatalogueEditorUpdateTest : public ts::test::editor::CatalogueEditorTest {};

TEST_F(CatalogueEditorUpdateTest, UpdateCheckEnablesGoUpdateOnlyForNewerVersions)
{
    start({}, TS_PROGRAM_DIR "/", TS_PROGRAM_DIR "/tapseek"); // the built program carries its version
    auto* goUpdate = find<ts::ClickLabel>("go_update_");
    auto* offered = find<QLabel>("online_version_");
    const std::pair<const char*, bool> cases[] = {
        {"99.0.0", true}, {"0.0.0.1", false}, {" v99.0 ", false}, {"0.0.0.0 beta", false}};
    for (const auto& [version, newer] : cases) {
        server.setPage("/download.html",
                       QByteArray("<p><!-- VERSION BEGIN -->\n ") + version + "\n<!-- VERSION END --></p>");
        press(find<ts::ClickLabel>("check_version_"));
        EXPECT_TRUE(messages.take().isEmpty());
        EXPECT_EQ(offered->text(), QString::fromUtf8(version).trimmed());
        EXPECT_EQ(goUpdate->isEnabled(), newer) << version;
    }
    server.setPage("/download.html", "<!-- VERSION BEGIN -->99.0");
    press(find<ts::ClickLabel>("check_version_"));
    EXPECT_EQ(offered->text(), "");
    EXPECT_FALSE(goUpdate->isEnabled());

    server.setPage("/download.html", "<!-- VERSION BEGIN -->99.0<!-- VERSION END -->");
    press(find<ts::ClickLabel>("check_version_"));
    ASSERT_TRUE(goUpdate->isEnabled());
    press(goUpdate);
    EXPECT_EQ(opened, QStringList{server.url("/") + "download.html"});
    EXPECT_FALSE(form->isVisible());

    qputenv("TAPSEEK_HOME_SITE_BASE_URL", "http://127.0.0.1:1/");
    form->showSettings();
    settle();
    press(find<ts::ClickLabel>("check_version_"));
    EXPECT_EQ(messages.take(), QStringList{"Daten konnten nicht abgerufen werden!"});
    EXPECT_EQ(offered->text(), "99.0");
}

// A version on the update page is shown as it is written: markup in it must not load pictures or make links.
TEST_F(CatalogueEditorUpdateTest, UpdatePageVersionIsShownAsPlainText)
{
    start({}, TS_PROGRAM_DIR "/", TS_PROGRAM_DIR "/tapseek");
    const QByteArray markup = "<img src=\"/usr/share/pixmaps/debian-logo.png\"><a href=\"file:///etc/passwd\">9.9</a>";
    server.setPage("/download.html", "<!-- VERSION BEGIN -->" + markup + "<!-- VERSION END -->");
    press(find<ts::ClickLabel>("check_version_"));
    auto* offered = find<QLabel>("online_version_");
    EXPECT_EQ(offered->text(), QString::fromUtf8(markup));
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        }
    }
}

TEST_F(CatalogueEditorUpdateTest, WaitingPatchRunsBeforeTheRestOfTheStart)
{
    TempFolder program;
    fs::remove_all(dataFolder());
    program.write("data.dat", "");
    // The first start copies these settings; without Info the quick guide would wait for a click.
    program.write("config.dat", "[Settings]\nInfo=1\n");
    // The patch records whether the data folder was already set up when it ran.
    program.write("patch.exe", "#!/bin/sh\nif [ -d '" + dataFolder() + "' ]; then echo late; else echo early; fi > '" +
                                   program.file("ran") + "'\n");
    fs::permissions(program.file("patch.exe"), fs::perms::owner_all);
    start({}, program.path());
    EXPECT_EQ(program.read("ran"), "early\n");
    EXPECT_TRUE(fs::exists(dataFolder()));
}

} // namespace
