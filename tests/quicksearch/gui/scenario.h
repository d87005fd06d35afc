#pragma once

#include "popupstate.h"
#include "tempfolder.h"
#include "xdisplaydriver.h"
#include "xsession.h"

#include <QJsonObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Readable failure messages for window texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
}

namespace ts::test {

struct EngineFixture {
    std::string title;
    std::string url;
    std::string coding = "ISO 8859-1";
    std::string picture = "none.png";
    bool enabled = true;
    std::string keywords = {}; // the KEYWORDS value; no key when empty
};

// A picture file of the given size (an uncompressed bitmap, which every picture reader takes), for texts that
// name it in markup: shown as markup, it would make the text that names it as large as itself.
std::string largeBitmap(int width, int height);

// One xdg-open call as the stand-in recorded it.
struct OpenedAddress {
    int argumentCount = 0;
    std::string address;
};

// Sets HOME and the XDG folders to fresh ones and puts a recording xdg-open first in PATH, before the
// display starts, so that nothing of the scenario reaches the user's files or browser.
class ScenarioEnvironment {
public:
    explicit ScenarioEnvironment(const TempFolder& folder);
    ~ScenarioEnvironment();
    ScenarioEnvironment(const ScenarioEnvironment&) = delete;
    ScenarioEnvironment& operator=(const ScenarioEnvironment&) = delete;

private:
    std::string m_oldPath;
};

// A fresh data folder, program folder (holding the built TS_dll.so), display and test host per scenario. What
// it does on the display comes from XDisplayDriver, how it reads the popup's state from PopupState.
class Scenario : public XDisplayDriver, public PopupState {
public:
    explicit Scenario(XSession::Options options = {});
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    const std::string& dataFolder() const { return m_dataFolder; }
    const std::string& programFolder() const { return m_programFolder; }

    void writeSettings(const std::string& settingsLines) const;
    void writeCatalogue(const std::vector<EngineFixture>& engines) const;
    void writeProgramFile(const std::string& name, const std::string& bytes) const;
    void writeDataFile(const std::string& name, const std::string& bytes) const;
    // Takes the recording xdg-open away, so that no program opens addresses.
    void removeOpener();
    // A program in the host's PATH, which holds only the test's own programs.
    void writeTool(const std::string& name, const std::string& script) const;
    // german.tsl and english.tsl as the program ships them.
    void useShippedLanguageFiles() const;

    void startHost(int mode, const std::vector<std::string>& extra = {});
    // The host's exit code; -1 when it did not end in time.
    int waitHost(int timeoutMs = 30000);
    void stopHost();

    std::vector<OpenedAddress> opened() const;
    // xdg-open runs detached, so its record may come after the call has ended: waits for `count` records.
    std::vector<OpenedAddress> waitForOpened(std::size_t count) const;
    std::vector<std::string> report(const std::string& kind) const;
    // The text of the first message box, once it has come to the front (the active window, taking the keys) and
    // been closed with a real key press, and the call has ended.
    std::string answerMessage(const std::string& keys = "Return");
    bool reportHas(const std::string& kind) const { return !report(kind).empty(); }

    std::optional<QJsonObject> probe() const;
    // The popup's last state once the predicate holds; fails the test otherwise.
    QJsonObject waitForPopup(const std::function<bool(const QJsonObject&)>& condition = {}) const;
    // A click in the middle of one of the popup's widgets.
    void clickWidget(const QJsonObject& state, const char* name) const;

private:
    // True once the X server shows the popup's window where the probe says it is.
    bool settled(const QJsonObject& state) const;

    TempFolder m_folder;
    ScenarioEnvironment m_environment;
    XSession m_x;
    std::string m_dataFolder;
    std::string m_programFolder;
    pid_t m_host = 0;
    bool m_openerRemoved = false;
};

} // namespace ts::test
