#include "app/patchstart.h"

#include "common/fileownership.h"
#include "platform/runandwait.h"

#include <QFileInfo>
#include <QString>
#include <filesystem>
#include <system_error>

namespace ts {
namespace {

constexpr const char* kPatchMarker = "data.dat";
constexpr const char* kPatchProgram = "patch.exe";

} // namespace

// The patch runs unasked at every start, so it must not be something that any program could have put there: the
// folder and both files must be beyond the reach of everyone but root and the user. Its result is not looked at,
// and a missing patch.exe fails quietly in runAndWait; the start goes on in every case.
bool runWaitingPatch(const std::string& programFolder)
{
    const std::string& folder = programFolder;
    const std::string marker = folder + kPatchMarker;
    const std::string program = folder + kPatchProgram;
    if (!QFileInfo::exists(QString::fromStdString(marker))) {
        return true;
    }
    std::error_code ignored;
    const bool programThere =
        std::filesystem::symlink_status(program, ignored).type() != std::filesystem::file_type::not_found;
    if (!isChangeableOnlyByTheUser(folder) || !isChangeableOnlyByTheUser(marker) ||
        (programThere && !isChangeableOnlyByTheUser(program))) {
        return false;
    }
    platform::runAndWait(QString::fromStdString(program));
    return true;
}

} // namespace ts
