#include "platform/wayland/swayconfiguration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <wordexp.h>

namespace ts::platform {
namespace {

// A configuration that includes more than this, or a file larger than this, is not one that can be told.
constexpr qsizetype kMaxFiles = 256;
constexpr qint64 kMaxFileBytes = 1024 * 1024;

bool isSwaySpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\f') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\t') || c == QLatin1Char('\v');
}

// sway's words: split at white space outside quotes, brackets and backslash escapes; the quotes stay.
QStringList splitArguments(const QString& text)
{
    QStringList words;
    bool inString = false;
    bool inChar = false;
    bool inBrackets = false;
    bool escaped = false;
    QString word;
    for (const QChar c : text) {
        if (!inString && !inChar && !inBrackets && !escaped && isSwaySpace(c)) {
            if (!word.isEmpty()) {
                words << word;
                word.clear();
            }
            continue;
        }
        if (c == QLatin1Char('"') && !inChar && !escaped) {
            inString = !inString;
        } else if (c == QLatin1Char('\'') && !inString && !escaped) {
            inChar = !inChar;
        } else if (c == QLatin1Char('[') && !inString && !inChar && !escaped) {
            inBrackets = true;
        } else if (c == QLatin1Char(']') && !inString && !inChar && inBrackets && !escaped) {
            inBrackets = false;
        }
        escaped = c == QLatin1Char('\\') ? !escaped : false;
        word += c;
    }
    if (!word.isEmpty()) {
        words << word;
    }
    return words;
}

QString joinArguments(const QStringList& words, qsizetype from = 0, qsizetype count = -1)
{
    return words.mid(from, count).join(QLatin1Char(' '));
}

// Removes the quote characters that are not escaped; the backslashes stay.
QString stripQuotes(const QString& word)
{
    QString stripped;
    bool inString = false;
    bool inChar = false;
    bool escaped = false;
    for (const QChar c : word) {
        if (c == QLatin1Char('\'') && !inString && !escaped) {
            inChar = !inChar;
            continue;
        }
        if (c == QLatin1Char('"') && !inChar && !escaped) {
            inString = !inString;
            continue;
        }
        escaped = c == QLatin1Char('\\') ? !escaped : false;
        stripped += c;
    }
    return stripped;
}

// The C escapes sway resolves in each word of its configuration; an unknown one stays as it is.
QString unescape(const QString& word)
{
    static const QString from = QStringLiteral("abfnrtv\\'\"?");
    static const QString to = QStringLiteral("\a\b\f\n\r\t\v\\'\"?");
    QString result;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word.at(i) != QLatin1Char('\\') || i + 1 >= word.size()) {
            result += word.at(i);
            continue;
        }
        const QChar next = word.at(++i);
        if (next == QLatin1Char('0')) {
            break;
        }
        const qsizetype known = from.indexOf(next);
        result += known >= 0 ? QString(to.at(known)) : QString(QLatin1Char('\\')) + next;
    }
    return result;
}

bool handlerKeepsQuotes(const QString& command)
{
    static const QStringList keeping = {QStringLiteral("exec"),     QStringLiteral("exec_always"),
                                        QStringLiteral("mode"),     QStringLiteral("bindsym"),
                                        QStringLiteral("bindcode"), QStringLiteral("bindswitch"),
                                        QStringLiteral("set"),      QStringLiteral("for_window")};
    return keeping.contains(command.toLower());
}

// The lines as sway takes them: continued lines joined, comments and empty lines left out, a "{" alone on the
// next line moved to the end of its line.
QStringList configurationLines(const QString& text)
{
    QStringList raw = text.split(QLatin1Char('\n'));
    QStringList lines;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString line = raw.at(i);
        while (line.endsWith(QLatin1Char('\\')) && !line.startsWith(QLatin1Char('#')) && i + 1 < raw.size()) {
            line.chop(1);
            line += raw.at(++i);
        }
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (!line.endsWith(QLatin1Char('{')) && !line.endsWith(QLatin1Char('}'))) {
            qsizetype next = i + 1;
            while (next < raw.size() && raw.at(next).trimmed().isEmpty()) {
                ++next;
            }
            if (next < raw.size() && raw.at(next).trimmed() == QLatin1String("{")) {
                line += QStringLiteral(" {");
                i = next;
            }
        }
        lines << line;
    }
    return lines;
}

// A text for wordexp that it reads as exactly these characters.
QString shellLiteral(const QString& text)
{
    QString literal;
    for (const QChar c : text) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('/')) {
            literal += QLatin1Char('\\');
        }
        literal += c;
    }
    return literal;
}

struct WordsFree {
    void operator()(wordexp_t* words) const
    {
        wordfree(words);
        delete words;
    }
};

} // namespace

SwayConfiguration::SwayConfiguration(const QString& mainText, const QString& mainPath)
{
    if (!mainPath.isEmpty()) {
        m_files.insert(mainPath);
    }
    read(mainText, mainPath.isEmpty() ? QString() : QFileInfo(mainPath).path());
}

void SwayConfiguration::read(const QString& text, const QString& folder)
{
    QStringList blocks;
    for (const QString& line : configurationLines(text)) {
        execute(blocks.isEmpty() ? line : blocks.last() + QLatin1Char(' ') + line, folder, blocks);
    }
}

// One line as sway's configuration reader runs it; only what decides the bindings is kept.
void SwayConfiguration::execute(const QString& line, const QString& folder, QStringList& blocks)
{
    QStringList words = splitArguments(line);
    if (words.isEmpty()) {
        return;
    }
    if (words.size() > 1 && words.last() == QLatin1String("{")) {
        blocks << joinArguments(words, 0, words.size() - 1);
        return;
    }
    if (words.last() == QLatin1String("}")) {
        if (!blocks.isEmpty()) {
            blocks.removeLast();
        }
        return;
    }
    if (words.first().startsWith(QLatin1Char('$'))) {
        words.first() = replaceVariables(words.first());
        words = splitArguments(words.join(QLatin1Char(' ')));
        if (words.isEmpty()) {
            return;
        }
    }
    const QString command = words.first().toLower();
    const bool set = command == QLatin1String("set");
    if (set && words.size() > 1 && words.at(1).startsWith(QLatin1Char('$'))) {
        words[1].prepend(QLatin1Char('$')); // so that the name itself is not replaced
    }
    words = splitArguments(replaceVariables(words.join(QLatin1Char(' '))));
    for (qsizetype i = set ? 2 : 1; i < words.size(); ++i) {
        if (!handlerKeepsQuotes(command) &&
            (words.at(i).startsWith(QLatin1Char('"')) || words.at(i).startsWith(QLatin1Char('\'')))) {
            words[i] = stripQuotes(words.at(i));
        }
        words[i] = unescape(words.at(i));
    }
    if (set && words.size() > 2) {
        setVariable(words.at(1), joinArguments(words, 2));
    } else if (command == QLatin1String("include") && words.size() == 2) {
        include(words.at(1), folder);
    } else if (command == QLatin1String("bindsym") || command == QLatin1String("bindcode")) {
        bind(words.mid(1), command == QLatin1String("bindcode"));
    } else if (command == QLatin1String("mode") && words.size() > 3) {
        // "mode NAME bindsym …" binds in that mode; only the default one answers without being switched to.
        const qsizetype name = words.at(1) == QLatin1String("--pango_markup") ? 2 : 1;
        const QString subcommand = words.value(name + 1).toLower();
        if (stripQuotes(words.at(name)) == QLatin1String("default") &&
            (subcommand == QLatin1String("bindsym") || subcommand == QLatin1String("bindcode"))) {
            bind(words.mid(name + 2), subcommand == QLatin1String("bindcode"));
        }
    }
}

void SwayConfiguration::bind(const QStringList& arguments, bool code)
{
    qsizetype keys = 0;
    while (keys < arguments.size() && arguments.at(keys).startsWith(QLatin1String("--"))) {
        ++keys;
    }
    if (keys + 1 < arguments.size()) {
        m_bindings.push_back({arguments.at(keys), joinArguments(arguments, keys + 1), code});
    }
}

// sway expands the path as a shell word (~, $VARIABLES, patterns) from the including file's folder; a command
// substitution it would run is the one thing not done here, and leaves the configuration untold.
void SwayConfiguration::include(const QString& pattern, const QString& folder)
{
    const bool relative = !pattern.startsWith(QLatin1Char('/')) && !pattern.startsWith(QLatin1Char('~')) &&
                          !pattern.startsWith(QLatin1Char('$'));
    if (relative && folder.isEmpty()) {
        m_complete = false;
        return;
    }
    const QByteArray word = (relative ? shellLiteral(folder) + QLatin1Char('/') + pattern : pattern).toUtf8();
    const std::unique_ptr<wordexp_t, WordsFree> words(new wordexp_t{});
    const int result = wordexp(word.constData(), words.get(), WRDE_NOCMD);
    if (result == WRDE_CMDSUB) {
        m_complete = false;
    }
    if (result != 0) {
        return;
    }
    for (std::size_t i = 0; i < words->we_wordc; ++i) {
        QString path = QFile::decodeName(words->we_wordv[i]);
        if (QFile::encodeName(path) != QByteArray(words->we_wordv[i])) {
            m_complete = false; // a name that is not UTF-8 cannot be opened from here
            continue;
        }
        if (!path.startsWith(QLatin1Char('/'))) {
            if (folder.isEmpty()) {
                m_complete = false;
                continue;
            }
            path = folder + QLatin1Char('/') + path;
        }
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty() || m_files.contains(canonical) || !QFileInfo(canonical).isFile()) {
            continue;
        }
        if (m_files.size() >= kMaxFiles || QFileInfo(canonical).size() > kMaxFileBytes) {
            m_complete = false;
            return;
        }
        m_files.insert(canonical);
        QFile file(canonical);
        if (file.open(QIODevice::ReadOnly)) {
            read(QString::fromUtf8(file.read(kMaxFileBytes)), QFileInfo(canonical).path());
        }
    }
}

// As sway: "$$" stands for "$", a "$" after a single backslash stays, the longest variable name that fits wins.
QString SwayConfiguration::replaceVariables(QString text) const
{
    qsizetype find = 0;
    while ((find = text.indexOf(QLatin1Char('$'), find)) >= 0) {
        if (find > 0 && text.at(find - 1) == QLatin1Char('\\') &&
            (find == 1 || text.at(find - 2) != QLatin1Char('\\'))) {
            ++find;
            continue;
        }
        if (find + 1 < text.size() && text.at(find + 1) == QLatin1Char('$')) {
            text.remove(find, 1);
            ++find;
            continue;
        }
        const auto variable = std::find_if(m_variables.begin(), m_variables.end(),
                                           [&](const auto& named) { return text.mid(find).startsWith(named.first); });
        if (variable == m_variables.end()) {
            ++find;
            continue;
        }
        text.replace(find, variable->first.size(), variable->second);
        find += variable->second.size();
    }
    return text;
}

void SwayConfiguration::setVariable(const QString& name, const QString& value)
{
    if (!name.startsWith(QLatin1Char('$'))) {
        return;
    }
    const auto same =
        std::find_if(m_variables.begin(), m_variables.end(), [&](const auto& named) { return named.first == name; });
    if (same != m_variables.end()) {
        same->second = value;
        return;
    }
    const auto longer = std::find_if(m_variables.begin(), m_variables.end(),
                                     [&](const auto& named) { return named.first.size() < name.size(); });
    m_variables.insert(longer, {name, value});
}

QString SwayConfiguration::locateMainFile(const QString& mainText)
{
    QStringList candidates;
    // sway's socket is named after its process, whose command line names a --config of its own.
    static const QRegularExpression socket(QStringLiteral("sway-ipc\\.\\d+\\.(\\d+)\\.sock$"));
    const QRegularExpressionMatch match = socket.match(qEnvironmentVariable("SWAYSOCK"));
    if (match.hasMatch()) {
        const QString process = QStringLiteral("/proc/") + match.captured(1);
        QFile commandLine(process + QStringLiteral("/cmdline"));
        if (commandLine.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> arguments = commandLine.readAll().split('\0');
            for (qsizetype i = 1; i < arguments.size(); ++i) {
                const QString argument = QFile::decodeName(arguments.at(i));
                QString given;
                if ((argument == QLatin1String("-c") || argument == QLatin1String("--config")) &&
                    i + 1 < arguments.size()) {
                    given = QFile::decodeName(arguments.at(i + 1));
                } else if (argument.startsWith(QLatin1String("--config="))) {
                    given = argument.mid(9);
                } else if (argument.startsWith(QLatin1String("-c")) && argument.size() > 2) {
                    given = argument.mid(2);
                }
                if (!given.isEmpty()) {
                    candidates << QDir(process + QStringLiteral("/cwd")).filePath(given);
                }
            }
        }
    }
    const QString home = QDir::homePath();
    const QString configHome = qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") ? home + QStringLiteral("/.config")
                                                                              : qEnvironmentVariable("XDG_CONFIG_HOME");
    candidates << home + QStringLiteral("/.sway/config") << configHome + QStringLiteral("/sway/config")
               << home + QStringLiteral("/.i3/config") << configHome + QStringLiteral("/i3/config")
               << QStringLiteral("/etc/sway/config") << QStringLiteral("/etc/i3/config");
    const QByteArray wanted = mainText.toUtf8();
    for (const QString& candidate : candidates) {
        QFile file(candidate);
        if (file.open(QIODevice::ReadOnly) && file.size() == wanted.size() && file.readAll() == wanted) {
            return QFileInfo(candidate).canonicalFilePath();
        }
    }
    return QString();
}

} // namespace ts::platform
