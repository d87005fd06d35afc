#pragma once

#include <QString>
#include <string>

// Where the program keeps per-user and per-session things, and where it finds itself. Each works before a
// QCoreApplication exists.
namespace ts::platform {

// The folder of the user's settings, as the system names it (per-program folders go below it); empty when it
// names none.
std::string configHome();

// Where the single instance keeps its lock and socket: the first of its candidate folders that is (or can be
// made) private to the user. When none can, the first candidate, which the caller then finds unsafe.
QString instanceFolder();

// Makes the folder (with its parents) when it is missing and closes a folder of the user's own to everyone
// else; true when it is then the user's alone. Never follows a link.
bool makePrivateFolder(const QString& folder);

// Where a dialog for the user's own files starts when there is no last folder: the documents folder where the
// system keeps one for them, else the home folder. Needs a QCoreApplication.
QString userFilesFolder();

// A path that opens the file of the running executable (for reading its version record).
std::string runningExecutableFile();

} // namespace ts::platform
