/*
 * Looks up the three addresses through one shared function that tries the environment, the file
 * and the build in turn. Nothing is cached, so each call reads the sources again.
 */
#include "app/builtinsettings.h"

#include "common/inifile.h"

namespace ts {
namespace {

struct Setting {
    const char* environment;
    const char* key;
    const char* fromBuild;
};

constexpr Setting kHomeSite{"TAPSEEK_HOME_SITE_BASE_URL", "HomeSiteBaseUrl", TS_HOME_SITE_URL};
constexpr Setting kSourceCode{"TAPSEEK_SOURCE_URL", "SourceCodeUrl", TS_SOURCE_URL};
constexpr Setting kIssueTracker{"TAPSEEK_ISSUES_URL", "IssueTrackerUrl", TS_ISSUES_URL};

QString address(const std::string& programFolder, const Setting& setting)
{
    // Trimming comes before the test, so a variable holding only blanks counts as unset.
    const QString fromEnvironment = qEnvironmentVariable(setting.environment).trimmed();
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    // The file name is appended directly, so programFolder must end with "/".
    const std::string fromFile =
        IniFile(programFolder + "distribution.ini").readText("Builtin", setting.key, setting.fromBuild);
    return QString::fromStdString(fromFile).trimmed();
}

} // namespace

QString HomeSiteBaseUrl(const std::string& programFolder)
{
    QString base = address(programFolder, kHomeSite);
    // An empty address stays empty, as a lone "/" would pass for an existing one.
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    return base;
}

QString SourceCodeUrl(const std::string& programFolder)
{
    return address(programFolder, kSourceCode);
}

QString IssueTrackerUrl(const std::string& programFolder)
{
    return address(programFolder, kIssueTracker);
}

} // namespace ts
