#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <utility>
#include <vector>

namespace ts::platform {

// The bindings of sway's default mode as sway itself reads its configuration: the main file (sway's get_config
// returns only that one) and every file it includes, with sway's own "set $name" variables, "bindsym { … }" blocks
// and continued lines. Bindings inside other modes are left out; they answer only while that mode is on.
class SwayConfiguration {
public:
    struct Binding {
        QString keys;      // after sway's variables, e.g. "Mod4+e"
        QString command;   // as sway keeps it, e.g. "exec foot"
        bool code = false; // bindcode: a key code, not a key name
    };

    // mainText: the main file as get_config returns it; mainPath: the file sway read it from, empty where unknown.
    SwayConfiguration(const QString& mainText, const QString& mainPath);

    const std::vector<Binding>& bindings() const { return m_bindings; }
    // False where an included file could not be told (a path relative to an unknown folder, a command that sway
    // would run to find the path, too many files): any combination may be bound there.
    bool complete() const { return m_complete; }

    // The file sway read the text from: the one its command line names, else the first of its usual places that
    // holds this very text; empty when none does. Canonical, as sway keeps it.
    static QString locateMainFile(const QString& mainText);

private:
    void read(const QString& text, const QString& folder);
    void execute(const QString& line, const QString& folder, QStringList& blocks);
    void bind(const QStringList& arguments, bool code);
    void include(const QString& pattern, const QString& folder);
    QString replaceVariables(QString text) const;
    void setVariable(const QString& name, const QString& value);

    std::vector<std::pair<QString, QString>> m_variables; // longest name first, as sway tries them
    std::vector<Binding> m_bindings;
    QSet<QString> m_files; // canonical paths of the files read, each read once as sway does
    bool m_complete = true;
};

} // namespace ts::platform
