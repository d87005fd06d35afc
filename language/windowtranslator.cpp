/*
 * Applies a language file to the widgets of a running program and can collect their present texts
 * into a template. Each section names a window, and a key in it names a component and a text, as
 * in "Button1.Caption". LoadLanguageFile goes through the sections and looks for a matching
 * top-level window, while translateWindow starts from a given window; both send their entries
 * through applyEntry, which leaves the setting to the ComponentTexts object. DumpFormTexts goes
 * the other way and writes keys in the form that applyEntry splits.
 */
#include "language/windowtranslator.h"

#include "common/inifile.h"
#include "common/textreplace.h"
#include "language/componenttexts.h"
#include "language/textproperty.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <utility>
#include <vector>

namespace ts::language {
namespace {

constexpr const char* kTemplateFile = "lang.ini";
constexpr const char* kInfoSection = "INFOS";

// Every window's rule unless it brings its own.
const ComponentTexts kProgramTexts;

std::string trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

bool namesWindow(const std::string& sectionName, const QWidget& window)
{
    // An unnamed window matches nothing; without this test a section with a blank name would match
    // it.
    const QString name = window.objectName();
    return !name.isEmpty() && name.compare(QString::fromStdString(trimmed(sectionName)), Qt::CaseInsensitive) == 0;
}

QWidget* findWindow(const std::string& sectionName)
{
    // The first match wins, so of two top-level windows with the same name only one is reached.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (namesWindow(sectionName, *window)) {
            return window;
        }
    }
    return nullptr;
}

// The toolkit names some of its own inner objects ("qt_..."); they are no components of the window.
std::vector<QObject*> components(const QWidget& window)
{
    std::vector<QObject*> result;
    // The search is recursive and takes in plain QObjects too, so nested widgets and actions are
    // found as well as direct children.
    for (QObject* child : window.findChildren<QObject*>()) {
        const QString name = child->objectName();
        if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_"))) {
            result.push_back(child);
        }
    }
    return result;
}

std::vector<std::pair<std::string, std::string>> sectionEntries(const IniSection& section)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& key : section.keys()) {
        const auto raw = section.rawValue(key);
        std::string value = raw ? IniFile::profileValue(*raw) : std::string();
        // Empty values are dropped, so a key left blank in the file keeps the text the component
        // already shows.
        if (!value.empty()) {
            entries.emplace_back(key, std::move(value));
        }
    }
    return entries;
}

} // namespace

QObject* findComponent(const QWidget& window, const std::string& name)
{
    const QString wanted = QString::fromStdString(name);
    for (QObject* component : components(window)) {
        if (component->objectName().compare(wanted, Qt::CaseInsensitive) == 0) {
            return component;
        }
    }
    return nullptr;
}

WindowTranslator::WindowTranslator() : WindowTranslator(kProgramTexts) {}

WindowTranslator::WindowTranslator(const ComponentTexts& texts) : m_texts(texts) {}

void WindowTranslator::LoadLanguageFile(const std::string& path)
{
    m_languageFilePath = path;
    // Only windows that exist at this moment are reached; one created later needs translateWindow.
    const IniDocument document = IniFile(path).load();
    for (const IniSection& section : document.sections()) {
        // The info section is passed over even if a window bears its name; this comparison minds
        // case, the one in namesWindow does not.
        QWidget* window = trimmed(section.name()) == kInfoSection ? nullptr : findWindow(section.name());
        if (window == nullptr) {
            continue;
        }
        for (const auto& [key, value] : sectionEntries(section)) {
            applyEntry(*window, key, value);
        }
    }
}

void WindowTranslator::translateWindow(QWidget& window, const std::string& path) const
{
    const IniDocument document = IniFile(path).load();
    for (const IniSection& section : document.sections()) {
        if (!namesWindow(section.name(), window)) {
            continue;
        }
        for (const auto& [key, value] : sectionEntries(section)) {
            applyEntry(window, key, value);
        }
    }
}

void WindowTranslator::applyEntry(QWidget& window, const std::string& key, const std::string& value) const
{
    // "Button1.Caption" splits into "Button1" and "Caption"; "Caption" alone leaves the component
    // empty and means the window itself, as does ".Caption". Only the first dot splits.
    const std::size_t dot = key.find('.');
    const std::string component = dot == std::string::npos ? std::string() : key.substr(0, dot);
    const QByteArray property = QByteArray::fromStdString(dot == std::string::npos ? key : key.substr(dot + 1));
    const QString text = QString::fromStdString(text::decodeLineBreaks(value));
    if (component.empty() && !property.isEmpty()) {
        m_texts.setText(window, property, text, true);
        return;
    }
    // Unknown component names are ignored; so is an empty key, since findComponent never matches
    // an empty name.
    if (QObject* target = findComponent(window, component)) {
        m_texts.setText(*target, property, text, false);
    }
}

void WindowTranslator::DumpFormTexts(const QWidget& window, const std::string& programFolder)
{
    const IniFile file(programFolder + kTemplateFile);
    IniDocument document = file.loadForUpdate();
    IniSection& section = document.ensureSection(window.objectName().toStdString());
    // Only the components are written; the window's own title is not among them.
    for (QObject* component : components(window)) {
        for (const char* designName : {"Caption", "Hint", "Text"}) {
            const QByteArray property = textPropertyFor(*component, designName, false);
            if (property.isEmpty()) {
                continue;
            }
            const std::string value =
                text::encodeLineBreaks(component->property(property.constData()).toString().toStdString());
            // A skipped value leaves an entry already in the template as it was.
            if (!value.empty() && value != "-") {
                section.setValue(component->objectName().toStdString() + "." + designName, value);
            }
        }
    }
    file.save(document);
}

} // namespace ts::language
