#pragma once

namespace ts::platform {

// Whether there is a display to start on, as far as the environment tells without connecting (Qt ends the
// program with a bare abort when it cannot connect). A command-line option that names Qt's platform plug-in
// counts as one.
bool displayNamed(bool platformOnCommandLine);

} // namespace ts::platform
