#include "language/windowtranslator.h"

#include "common/inifile.h"
#include "language/textproperty.h"

#include <QApplication>
#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <utility>
#include <vector>

namespace ts::language {
namespace {

constexpr const char* kTemplateFile = "lang.ini";
constexpr const char* kInfoSection = "INFOS";

std::string trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

QString fromFileText(const std::string& value)
{
    return QString::fromStdString(value).replace(QStringLiteral("~~"), QStringLiteral("\r\n"));
}

std::string toFileText(const QString& value)
{
    QString text = value;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("~~")).toStdString();
}

QWidget* findWindow(const std::string& name)
{
    const QString wanted = QString::fromStdString(name);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->objectName().isEmpty() && window->objectName().compare(wanted, Qt::CaseInsensitive) == 0) {
            return window;
        }
    }
    return nullptr;
}

// The toolkit names some of its own inner objects ("qt_..."); they are no components of the window.
std::vector<QObject*> components(const QWidget& window)
{
    std::vector<QObject*> result;
    for (QObject* child : window.findChildren<QObject*>()) {
        const QString name = child->objectName();
        if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_"))) {
            result.push_back(child);
        }
    }
    return result;
}

void setText(QObject& object, const std::string& propertyName, const std::string& value, bool isWindow)
{
    const QByteArray property = textPropertyFor(object, QByteArray::fromStdString(propertyName), isWindow);
    if (!property.isEmpty()) {
        object.setProperty(property.constData(), fromFileText(value));
        // Labels are placed by position alone and take their size from the text they first show; a text of
        // another language would otherwise be cut to the width of the previous one.
        auto* label = qobject_cast<QLabel*>(&object);
        if (label != nullptr && property == "text" && !label->wordWrap()) {
            label->adjustSize();
        }
    }
}

std::vector<std::pair<std::string, std::string>> sectionEntries(const IniSection& section)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& key : section.keys()) {
        const auto raw = section.rawValue(key);
        std::string value = raw ? IniFile::profileValue(*raw) : std::string();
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

void WindowTranslator::LoadLanguageFile(const std::string& path)
{
    m_languageFilePath = path;
    const IniDocument document = IniFile(path).load();
    for (const IniSection& section : document.sections()) {
        const std::string name = trimmed(section.name());
        QWidget* window = name == kInfoSection ? nullptr : findWindow(name);
        if (window == nullptr) {
            continue;
        }
        for (const auto& [key, value] : sectionEntries(section)) {
            applyEntry(*window, key, value);
        }
    }
}

void WindowTranslator::applyEntry(QWidget& window, const std::string& key, const std::string& value)
{
    const std::size_t dot = key.find('.');
    const std::string component = dot == std::string::npos ? std::string() : key.substr(0, dot);
    const std::string property = dot == std::string::npos ? key : key.substr(dot + 1);
    if (component.empty() && !property.empty()) {
        setText(window, property, value, true);
        return;
    }
    if (QObject* target = findComponent(window, component)) {
        setText(*target, property, value, false);
    }
}

void WindowTranslator::DumpFormTexts(const QWidget& window, const std::string& programFolder)
{
    const IniFile file(programFolder + kTemplateFile);
    IniDocument document = file.loadForUpdate();
    IniSection& section = document.ensureSection(window.objectName().toStdString());
    for (QObject* component : components(window)) {
        for (const char* designName : {"Caption", "Hint", "Text"}) {
            const QByteArray property = textPropertyFor(*component, designName, false);
            if (property.isEmpty()) {
                continue;
            }
            const std::string value = toFileText(component->property(property.constData()).toString());
            if (!value.empty() && value != "-") {
                section.setValue(component->objectName().toStdString() + "." + designName, value);
            }
        }
    }
    file.save(document);
}

} // namespace ts::language
