#include "platform/wayland/swaybindings.h"

#include "platform/wayland/bindingkeytext.h"
#include "platform/wayland/swayconfiguration.h"
#include "platform/wayland/toolprocess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace ts::platform {
namespace {

std::size_t slot(DesktopBindings::Search search)
{
    return search == DesktopBindings::Search::Quick ? 0 : 1;
}

// Control characters do not survive sway's reading (a line break ends the command), and a name that was not UTF-8
// arrives with its bytes replaced: no text names such a path.
bool swayCanName(const QString& executable)
{
    if (!executable.startsWith(QLatin1Char('/'))) {
        return false;
    }
    return std::none_of(executable.begin(), executable.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::ReplacementCharacter;
    });
}

// The program's path as one word that sway's command parser reads back unchanged and then hands to a shell, which
// reads the path from it. sway splits commands at ; and , outside quotes, takes a backslash as an escape (but sway
// 1.7 misreads a backslash right after an escaped quote or separator, so escaping each character is no answer),
// replaces its $variables anywhere and, in its configuration file, resolves C escapes. So the path goes in single
// quotes, which both read alike, opened after its leading / (a word that starts with a quote loses its quotes),
// and the three characters either reader would take up leave them: ' as "'", \ and $ as "\\" and "\$" (sway
// leaves a $ after one backslash to the shell).
QString swayWord(const QString& executable, bool inConfigurationFile)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9/._+-]+$"));
    if (plain.match(executable).hasMatch()) {
        return executable;
    }
    QString word = QStringLiteral("/'");
    for (const QChar c : executable.mid(1)) {
        if (c == QLatin1Char('\'')) {
            word += QStringLiteral("'\"'\"'");
        } else if (c == QLatin1Char('\\')) {
            word += inConfigurationFile ? QStringLiteral("'\"\\\\\\\\\"'") : QStringLiteral("'\"\\\\\"'");
        } else if (c == QLatin1Char('$')) {
            word += QStringLiteral("'\"\\$\"'");
        } else {
            word += c;
        }
    }
    return word + QLatin1Char('\'');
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

std::optional<QString> SwayBindings::execArgument(Search search, bool inConfigurationFile) const
{
    if (!swayCanName(m_executable)) {
        return std::nullopt;
    }
    return swayWord(m_executable, inConfigurationFile) +
           (search == Search::Quick ? QStringLiteral(" /quick") : QStringLiteral(" /standard"));
}

QString SwayBindings::configurationLine(Search search, KeyCombination combination) const
{
    const QString keys = swayKeyText(combination);
    const std::optional<QString> argument = execArgument(search, true);
    return keys.isEmpty() || !argument ? QString() : QStringLiteral("bindsym %1 exec %2").arg(keys, *argument);
}

// sway tells neither its bindings nor the files its configuration includes, so the configuration is read as sway
// read it; nothing when sway does not give it.
std::optional<SwayConfiguration> SwayBindings::configuration() const
{
    const std::optional<QString> answer = runTool(m_swaymsg, {QStringLiteral("-t"), QStringLiteral("get_config")});
    const QJsonValue text = answer ? QJsonDocument::fromJson(answer->toUtf8()).object().value("config") : QJsonValue();
    if (!text.isString()) {
        return std::nullopt;
    }
    return SwayConfiguration(text.toString(), SwayConfiguration::locateMainFile(text.toString()));
}

const SwayConfiguration::Binding* SwayBindings::bindingOf(const SwayConfiguration& configuration, const QString& keys)
{
    const QString wanted = normalizedSwayKeys(keys);
    for (const SwayConfiguration::Binding& binding : configuration.bindings()) {
        if (!binding.code && normalizedSwayKeys(binding.keys) == wanted) {
            return &binding;
        }
    }
    return nullptr;
}

// Where the configuration cannot be told, the combination counts as someone else's.
SwayBindings::Configured SwayBindings::configured(const QString& keys, const QString& argument) const
{
    const std::optional<SwayConfiguration> read = configuration();
    if (!read) {
        return Configured::Others;
    }
    if (const SwayConfiguration::Binding* binding = bindingOf(*read, keys)) {
        return binding->command.contains(argument) ? Configured::Ours : Configured::Others;
    }
    return read->complete() ? Configured::No : Configured::Others;
}

// The configuration's command is what the user finds in the file; a line of ours holds nothing against us.
QString SwayBindings::holder(KeyCombination combination) const
{
    const std::optional<SwayConfiguration> read = configuration();
    const SwayConfiguration::Binding* binding = read ? bindingOf(*read, swayKeyText(combination)) : nullptr;
    if (binding == nullptr) {
        return QString();
    }
    for (const Search search : {Search::Quick, Search::Standard}) {
        const std::optional<QString> argument = execArgument(search, false);
        if (argument && binding->command.contains(*argument)) {
            return QString();
        }
    }
    return binding->command;
}

bool SwayBindings::bind(Search search, KeyCombination combination)
{
    unbind(search);
    const QString keys = swayKeyText(combination);
    const std::optional<QString> argument = execArgument(search, false);
    if (keys.isEmpty() || !argument) {
        return false;
    }
    switch (configured(keys, *argument)) {
    case Configured::Ours:
        return true;
    case Configured::Others:
        return false;
    case Configured::No:
        break;
    }
    if (!runTool(m_swaymsg, {QStringLiteral("bindsym %1 exec %2").arg(keys, *argument)})) {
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
