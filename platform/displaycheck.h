#pragma once

namespace ts::platform {

// Whether there is a display to start on, as far as the environment tells without connecting (Qt ends the
// program with a bare abort when it cannot connect). A command-line option that names Qt's platform plug-in
// counts as one.
bool displayNamed(bool platformOnCommandLine);

// Called first, before anything is loaded: the places libraries may be loaded from. On Windows a library the
// program asks for by name is otherwise also looked for in the working folder and along PATH, where a download
// folder or another program may have put one of that name.
void restrictLibrarySearch();

// Called before the application object exists. On a Wayland session the program runs as an X11 client through
// XWayland, where the popup may place itself at absolute screen positions and the selection, pointer and window
// code of this platform works; a Qt platform that the user named (QT_QPA_PLATFORM, -platform) stands.
void preferX11Client(bool platformOnCommandLine);

// Called before the application object exists: how window contents reach the display server. The user's own
// choice in the environment stands.
void chooseWindowBufferTransport();

// Called once the application object exists and has read its environment: what the two calls above set goes
// again, so that the programs started from here (the browser, which may be a Qt program too) start in the
// session's own environment.
void restoreEnvironment();

} // namespace ts::platform
