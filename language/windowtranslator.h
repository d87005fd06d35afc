#pragma once

#include <string>

class QObject;
class QWidget;

namespace ts::language {

class ComponentTexts;

// Puts the texts of a language file into windows: each section into the window of its name, each entry
// "component.property" into the component of that object name, and writes a window's design texts out as a template
// from which language files are made. Names compare without regard to case; texts a file lacks stay as they were.
// The program and the quick search popup share it; where they show a text differently, the rule they pass decides.
class WindowTranslator {
public:
    // The program's rule (ComponentTexts itself).
    WindowTranslator();
    // The rule must outlive the translator.
    explicit WindowTranslator(const ComponentTexts& texts);

    // Remembers the path (also when there is no such file) for the message lookup, then translates every open
    // window that the file has a section for.
    void LoadLanguageFile(const std::string& path);
    const std::string& LanguageFilePath() const { return m_languageFilePath; }

    // The window's own section of the file at path.
    void translateWindow(QWidget& window, const std::string& path) const;

    // One entry: "component.property" or a property of the window itself. Unknown names are passed over.
    void applyEntry(QWidget& window, const std::string& key, const std::string& value) const;

    // Section of the window's name in programFolder + "lang.ini"; throws WriteError when it cannot be written.
    static void DumpFormTexts(const QWidget& window, const std::string& programFolder);

private:
    const ComponentTexts& m_texts;
    std::string m_languageFilePath;
};

// The window's components by name, compared without regard to case; nothing for names the window lacks.
QObject* findComponent(const QWidget& window, const std::string& name);

} // namespace ts::language
