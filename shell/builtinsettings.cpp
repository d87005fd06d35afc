/*
 * Looks for the base address in the environment, then in the program folder's file, then in the
 * built-in default, and ends it with a slash.
 */
#include "builtinsettings.h"

#include "inifile.h"

namespace ts {
namespace {

constexpr const char* kDefaultHomeSite = "https://tapseek.example.org/";

QString withSlash(QString address)
{
    if (!address.endsWith(QLatin1Char('/'))) {
        address += QLatin1Char('/');
    }
    return address;
}

} // namespace

QString HomeSiteBaseUrl(const std::string& programFolder)
{
    const QString fromEnvironment = qEnvironmentVariable("TAPSEEK_HOME_SITE_BASE_URL").trimmed();
    if (!fromEnvironment.isEmpty()) {
        return withSlash(fromEnvironment);
    }
    // programFolder has to end with a slash, as the file name is appended directly.
    const std::string fromFile =
        IniFile(programFolder + "distribution.ini").readText("Builtin", "HomeSiteBaseUrl", kDefaultHomeSite);
    const QString address = QString::fromStdString(fromFile).trimmed();
    // A key that is present but blank gives the default too.
    return withSlash(address.isEmpty() ? QString::fromUtf8(kDefaultHomeSite) : address);
}

} // namespace ts
