/*
 * Settles at start-up where the user's files live and then tidies and checks those folders.
 * decideDataFolder reads the first argument and program folder from StartValues and writes the
 * chosen folders back; checkDataFiles reads them, so it has to run second.
 */
#include "app/startsteps.h"

#include "app/datafolder.h"
#include "app/messagebox.h"
#include "app/startvalues.h"
#include "app/usernotices.h"
#include "catalogue/cataloguefile.h"
#include "common/settingsfile.h"
#include "common/wholefile.h"

namespace ts {
namespace {

constexpr const char* kFolderFallbackMessage =
    "Folders in the User-Folder could not be create! Standard-Folder is used!";

} // namespace

void decideDataFolder(StartValues& values, const std::string& configHome)
{
    const Folders folders = decideFolders(values.firstArgument.toStdString(), values.programFolder, configHome);
    values.dataFolder = folders.dataFolder;
    values.picturesFolder = folders.picturesFolder;
    if (folders.setUpFailed) {
        showMessage(nullptr, QString::fromUtf8(kFolderFallbackMessage));
    }
}

void checkDataFiles(const StartValues& values, UserNotices& notices)
{
    removeStaleTemporaryFiles(values.dataFolder);
    removeStaleTemporaryFiles(values.picturesFolder);
    // The name is appended directly because dataFolder ends with "/".
    for (const char* name : {SettingsFile::kFileName, CatalogueFile::kFileName}) {
        notices.tellFileProblem(notices.fileProblems().checkRegular(values.dataFolder + name));
    }
}

} // namespace ts
