#pragma once

#include <QString>

namespace ts::platform {

struct RunResult {
    bool started = false;
    // The exit code (-1 after a crash), or the error (an errno value: ENOENT, EACCES) that kept the file from
    // running.
    int code = 0;
};

// Runs an executable file with its own path as the only argument and waits for it to end. Its output goes
// where this program's goes.
RunResult runAndWait(const QString& path);

} // namespace ts::platform
