#include "platform/wayland/swaybindings.h"

#include "platform/wayland/bindingkeytext.h"
#include "platform/wayland/toolprocess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace ts::platform {
namespace {

std::size_t slot(DesktopBindings::Search search)
{
    return search == DesktopBindings::Search::Quick ? 0 : 1;
}

// sway strips one level of quotes from each word and hands the rest of the binding to a shell, so a command the
// shell must see quoted goes inside double quotes as a whole.
QString swayExecArgument(const QString& command)
{
    return command.contains(QLatin1Char('\'')) ? QLatin1Char('"') + command + QLatin1Char('"') : command;
}

// The keys of a "bindsym [--flags] KEYS COMMAND" line, or nothing for any other line.
QString boundKeys(const QString& line)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList words = line.trimmed().split(spaces, Qt::SkipEmptyParts);
    if (words.isEmpty() || words.first() != QLatin1String("bindsym")) {
        return QString();
    }
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (!words.at(i).startsWith(QLatin1String("--"))) {
            return words.at(i);
        }
    }
    return QString();
}

} // namespace

SwayBindings::SwayBindings(QString executable, QString swaymsg)
    : m_executable(std::move(executable)), m_swaymsg(std::move(swaymsg))
{}

SwayBindings::~SwayBindings()
{
    unbind(Search::Quick);
    unbind(Search::Standard);
}

bool SwayBindings::reachable(const QString& swaymsg)
{
    return runTool(swaymsg, {QStringLiteral("-t"), QStringLiteral("get_version")}).has_value();
}

QString SwayBindings::bindingCommand(const QString& keys, Search search) const
{
    return QStringLiteral("bindsym %1 exec %2").arg(keys, swayExecArgument(searchCommand(m_executable, search)));
}

QString SwayBindings::configurationLine(Search search, KeyCombination combination) const
{
    const QString keys = swayKeyText(combination);
    return keys.isEmpty() ? QString() : bindingCommand(keys, search);
}

SwayBindings::Configured SwayBindings::configured(const QString& keys, const QString& command) const
{
    const std::optional<QString> answer = runTool(m_swaymsg, {QStringLiteral("-t"), QStringLiteral("get_config")});
    if (!answer) {
        return Configured::No;
    }
    const QString configuration = QJsonDocument::fromJson(answer->toUtf8()).object().value("config").toString();
    const QString wanted = normalizedSwayKeys(keys);
    for (const QString& line : configuration.split(QLatin1Char('\n'))) {
        const QString lineKeys = boundKeys(line);
        if (!lineKeys.isEmpty() && normalizedSwayKeys(lineKeys) == wanted) {
            return line.contains(command) ? Configured::Ours : Configured::Others;
        }
    }
    return Configured::No;
}

bool SwayBindings::bind(Search search, KeyCombination combination)
{
    unbind(search);
    const QString keys = swayKeyText(combination);
    if (keys.isEmpty()) {
        return false;
    }
    switch (configured(keys, searchCommand(m_executable, search))) {
    case Configured::Ours:
        return true;
    case Configured::Others:
        return false;
    case Configured::No:
        break;
    }
    if (!runTool(m_swaymsg, {bindingCommand(keys, search)})) {
        return false;
    }
    m_bound.at(slot(search)) = keys;
    return true;
}

void SwayBindings::unbind(Search search)
{
    QString& keys = m_bound.at(slot(search));
    if (!keys.isEmpty()) {
        runTool(m_swaymsg, {QStringLiteral("unbindsym ") + keys});
        keys.clear();
    }
}

} // namespace ts::platform
