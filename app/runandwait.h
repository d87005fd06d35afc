#pragma once

#include <QString>

namespace ts {

struct RunResult {
    bool started = false;
    int code = 0; // the exit code, or the error (errno) that kept the file from running
};
// Runs an executable file with its own path as the argument and waits for it to end.
RunResult RunAndWait(const QString& path);

} // namespace ts
