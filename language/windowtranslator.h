#pragma once

#include <string>

class QObject;
class QWidget;

namespace ts::language {

// Puts the texts of a language file into the open windows, by window name, component name and property name,
// and writes a window's design texts out as a template from which language files are made.
class WindowTranslator {
public:
    // Remembers the path (also when there is no such file) for the message lookup, then applies every window
    // section to the window of that name. Texts the file lacks stay as they were.
    void LoadLanguageFile(const std::string& path);
    const std::string& LanguageFilePath() const { return m_languageFilePath; }

    // Section of the window's name in programFolder + "lang.ini"; throws WriteError when it cannot be written.
    static void DumpFormTexts(const QWidget& window, const std::string& programFolder);

    // One entry: "component.property" or a property of the window itself. Unknown names are passed over.
    static void applyEntry(QWidget& window, const std::string& key, const std::string& value);

private:
    std::string m_languageFilePath;
};

// The window's components by name, compared without regard to case; nothing for names the window lacks.
QObject* findComponent(const QWidget& window, const std::string& name);

} // namespace ts::language
