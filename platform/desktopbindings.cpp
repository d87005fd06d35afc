#include "platform/desktopbindings.h"

#include <QRegularExpression>

namespace ts::platform {

// Desktops hand the command to a shell or split it as one would; an installed path needs no quotes.
QString searchCommand(const QString& executable, DesktopBindings::Search search)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9/._+-]+$"));
    QString program = executable;
    if (!plain.match(program).hasMatch()) {
        program.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
        program = QLatin1Char('\'') + program + QLatin1Char('\'');
    }
    return program +
           (search == DesktopBindings::Search::Quick ? QStringLiteral(" /quick") : QStringLiteral(" /standard"));
}

} // namespace ts::platform
