#pragma once

#include <QString>

namespace ts::platform {
class WindowSystem;
}

// Small services of the resident program, each wrapping one facility of the desktop.
namespace ts {

struct HttpText {
    bool connected = false; // the page came: a 2xx answer of at most 1 MiB within 30 seconds
    bool cancelled = false; // the user cancelled the wait; nothing needs saying
    QString text;
};

// The text of an http or https page, fetched as fetchPage does with its standard limits (a description or an
// update page is far smaller than 1 MiB). An error page of the server counts as not fetched.
HttpText HttpGetText(const QString& url);

// The text of a page body: blocks of 1024 bytes, each cut at its first NUL byte, then decoded as UTF-8 when
// valid and as Windows-1252 otherwise.
QString pageText(const QByteArray& body);

// $XDG_CONFIG_HOME/autostart (~/.config/autostart by default), without a trailing delimiter; empty when neither
// the variable nor a home folder is known.
QString StartupFolder();
// Writes a desktop entry that starts the program with "/auto"; false when the file could not be written.
bool WriteShortcut(const QString& targetProgram, const QString& shortcutPath, const QString& description);
// Leaves an existing entry alone, even one that starts another program.
void CreateAutostartShortcut(const QString& targetProgram, const QString& name);
bool AutostartShortcutExists(const QString& name);
void DeleteAutostartShortcut(const QString& name);

// The native name of the user's language with the territory in parentheses, as "Deutsch (Deutschland)".
QString SystemLanguageName();

// Whether window opacity shows on this desktop; the transparency setting is only offered then.
bool IsNT5OrLater(const platform::WindowSystem& windows);

struct RunResult {
    bool started = false;
    int code = 0; // the exit code, or the error (errno) that kept the file from running
};
// Runs an executable file with its own path as the argument and waits for it to end.
RunResult RunAndWait(const QString& path);

} // namespace ts
