/*
 * Asks the translator for its language file at every message, so a change of language counts from
 * the next message on.
 */
#include "app/usernotices.h"

#include "app/messagebox.h"
#include "common/writeerror.h"
#include "language/messagelookup.h"
#include "language/windowtranslator.h"

#include <QWidget>

namespace ts {

UserNotices::UserNotices(const language::WindowTranslator& translator, QWidget& window)
    : m_translator(translator), m_window(window)
{}

void UserNotices::show(const UserMessage& message, QWidget* owner) const
{
    showMessage(owner, QString::fromStdString(messageText(message, m_translator.LanguageFilePath())));
}

QString UserNotices::text(const char* key, const char* builtIn) const
{
    return QString::fromStdString(language::lookupMessage(m_translator.LanguageFilePath(), builtIn, key));
}

bool UserNotices::writeOrTell(const std::function<void()>& write)
{
    // Only a WriteError becomes a message and false; other exceptions pass through to the caller.
    try {
        write();
        return true;
    } catch (const WriteError& error) {
        tellFileProblem(m_fileProblems.writeFailed(error.path()));
        return false;
    }
}

void UserNotices::tellFileProblem(const std::optional<UserMessage>& message)
{
    // An empty optional means there is nothing to tell. While the window is hidden, the message
    // gets no owner.
    if (message) {
        show(*message, m_window.isVisible() ? &m_window : nullptr);
    }
}

} // namespace ts
