/*
 * Starts a program and blocks the calling thread until it ends. A false result carries an errno
 * value, a true one the exit code of the process.
 */
#include "platform/runandwait.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <windows.h>

namespace ts::platform {

// CreateProcessW with the file's own path, quoted, as the command line; the exit code is the process's.
RunResult runAndWait(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return {false, ENOENT};
    }
    if (!info.isFile()) {
        return {false, EACCES};
    }
    const std::wstring program = QDir::toNativeSeparators(info.absoluteFilePath()).toStdWString();
    // CreateProcessW may write into its command line, so it gets a string of its own; the quotes
    // keep a path with spaces as one argument.
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Whatever the system's reason for refusing the start, the caller sees EACCES.
    if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process) == 0) {
        return {false, EACCES};
    }
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hProcess);
    return {true, static_cast<int>(exitCode)};
}

} // namespace ts::platform
