#pragma once

#include "common/shortcuttext.h"

#include <QString>
#include <functional>
#include <memory>

namespace ts::platform {

// Key bindings that the desktop keeps and that start one of the two searches: on a Wayland session a program
// cannot grab keys for itself, so the hotkeys become bindings of the compositor or of the desktop's settings
// running "tapseek /quick" and "tapseek /standard". Each binding written here is recognisable as Tapseek's own;
// another program's bindings, and the user's, are never changed.
class DesktopBindings {
public:
    enum class Search { Quick, Standard };
    enum class Place {
        Sway,  // run-time bindings, forgotten when sway restarts
        Gnome, // custom shortcuts of the keyboard settings
        Kde,   // global shortcuts of the Tapseek component
        None,  // a desktop Tapseek cannot reach: the user binds the two commands by hand
    };
    using PressHandler = std::function<void(Search)>;

    virtual ~DesktopBindings() = default;

    virtual Place place() const = 0;
    // False when the desktop cannot be reached, or it binds the combination to something else already; nothing
    // is bound then.
    virtual bool bind(Search search, KeyCombination combination) = 0;
    // Who holds the combination in the desktop, as the desktop names it (a shortcut's name, a setting's key):
    // told when bind() refused it. Empty when nobody does or the desktop does not say.
    virtual QString holder(KeyCombination combination) const
    {
        static_cast<void>(combination);
        return QString();
    }
    // Only what bind() wrote goes.
    virtual void unbind(Search search) = 0;
    // Removes Tapseek's own bindings that an earlier run could not remove (it crashed or was killed), so that a
    // hotkey unticked since is not left bound. Where the desktop forgets bindings with the session, nothing.
    virtual void removeLeftovers() {}
    // Where the desktop tells this process of a press itself (KDE), the handler runs instead of the command.
    virtual void setPressHandler(PressHandler handler) { static_cast<void>(handler); }
    // The line that keeps the binding in the desktop's own configuration file; empty where it needs none.
    virtual QString configurationLine(Search search, KeyCombination combination) const
    {
        static_cast<void>(search);
        static_cast<void>(combination);
        return QString();
    }
};

// The command a binding runs, quoted for a shell where the program's path needs it.
QString searchCommand(const QString& executable, DesktopBindings::Search search);

// None on an X11 session, where the hotkeys are grabbed. Needs a QCoreApplication in this process.
std::unique_ptr<DesktopBindings> createDesktopBindings(const QString& executable);

} // namespace ts::platform
