/*
 * Puts the system locale's language before its territory, the order that chooseStartLanguage's
 * first-word test relies on.
 */
#include "language/systemlanguage.h"

#include <QLocale>

namespace ts::language {

QString systemLanguageName()
{
    const QLocale locale = QLocale::system();
    return locale.nativeLanguageName() + QStringLiteral(" (") + locale.nativeTerritoryName() + QLatin1Char(')');
}

} // namespace ts::language
