#pragma once

#include <QTranslator>

namespace ts {

// The toolkit's own texts (the buttons of message boxes, the file dialogs, the context menus of text fields) in
// the program's language, from the translations the system installs with Qt. English needs none.
class ToolkitTranslation final {
public:
    ToolkitTranslation() = default;
    ~ToolkitTranslation();
    ToolkitTranslation(const ToolkitTranslation&) = delete;
    ToolkitTranslation& operator=(const ToolkitTranslation&) = delete;

    // 0 German, 1 English. Returns false when the system has no translation for the language.
    bool apply(int languageIndex);

private:
    QTranslator m_translator;
    bool m_installed = false;
};

} // namespace ts
