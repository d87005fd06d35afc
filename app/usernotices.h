#pragma once

#include "app/fileproblemreport.h"
#include "catalogue/usermessage.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace ts {

namespace language {
class WindowTranslator;
}

// What the main window tells the user, in the language its translator has loaded: messages, and the trouble
// with the user's own files, each file told once a run.
class UserNotices final {
public:
    UserNotices(const language::WindowTranslator& translator, QWidget& window);

    void show(const UserMessage& message, QWidget* owner) const;
    QString text(const char* key, const char* builtIn) const;
    // A write of the user's files that fails is told once per file; the program goes on.
    bool writeOrTell(const std::function<void()>& write);
    void tellFileProblem(const std::optional<UserMessage>& message);
    FileProblemReport& fileProblems() { return m_fileProblems; }

private:
    const language::WindowTranslator& m_translator;
    QWidget& m_window;
    FileProblemReport m_fileProblems;
};

} // namespace ts
