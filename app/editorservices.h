#pragma once

#include "catalogue/usermessage.h"
#include "language/messagekeys.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace ts {

// The questions the editor asks through dialogs; a test puts answers in their place. An empty text means the
// user cancelled.
struct EditorPrompts {
    std::function<QString(QWidget* owner, const QString& startFolder, const QString& filterName)> pictureFile;
    std::function<QString(QWidget* owner, const QString& caption, const QString& startFolder)> targetFolder;
    std::function<QString(QWidget* owner, const QString& text)> pluginAddress;
    std::function<bool(QWidget* owner, const QString& question)> confirm;
    // The row the user picked; nothing when they cancelled.
    std::function<std::optional<std::size_t>(QWidget* owner, const QString& text, const QStringList& choices)> pickOne;
    // The rows the user ticked, in list order; none when they cancelled.
    std::function<std::vector<std::size_t>(QWidget* owner, const QString& text, const QStringList& choices)> tickSome;
};

// The dialogs the editor opens when nobody put others in their place.
EditorPrompts dialogPrompts();

// What the catalogue pages take from the window that holds them. The window's folders and language are decided
// after the pages are built, so each is asked for when needed.
struct EditorServices {
    // Each ends with a path delimiter.
    std::function<std::string()> programFolder;
    std::function<std::string()> dataFolder;
    std::function<std::string()> picturesFolder;
    // A text of the message table in the window's language.
    std::function<QString(const language::MessageKey& key)> message;
    std::function<void(const UserMessage& message, QWidget* owner)> tell;
    // Runs a write of the user's files; a failure is told once per file and gives false.
    std::function<bool(const std::function<void()>& write)> writeOrTell;
    std::function<void(const QString& address)> openAndHide;
};

struct StartValues;
class UserNotices;

// The services of the main window: its start values as they stand when asked, its notices, its way of opening an
// address.
EditorServices windowEditorServices(const StartValues& values, UserNotices& notices,
                                    std::function<void(const QString& address)> openAndHide);

} // namespace ts
