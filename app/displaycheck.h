// SPDX-License-Identifier: GPL-3.0-or-later
// The check made before the application object exists: can the window be
// shown anywhere? When none of the platform plugins it tries can start, Qt
// aborts the program (status 134, advising a reinstall), so the platforms Qt
// would try are worked out here as Qt works them out, and each is probed:
// an X server is connected to through libxcb (which Qt's xcb plugin loads
// anyway), a Wayland compositor's socket is connected to and Qt's Wayland
// plugin looked for, and offscreen, minimal, vnc and the like need only
// their plugin. No process is started; nothing here uses Qt but the plugin
// directory it was built with.
#pragma once

#include <string>
#include <vector>

namespace ui {

// The platform plugins Qt would try, in order, for this command line and
// environment: the last `-platform NAME` (or `--platform NAME`), else
// QT_QPA_PLATFORM, else the one XDG_SESSION_TYPE names with xcb behind it.
// A list such as "wayland;xcb" gives each of its names; a name's options
// ("xcb:foo=1") are cut off and it is lower-cased.
std::vector<std::string> platformCandidates(int argc, char** argv);

// Empty when one of those platforms can start; otherwise the one line (in
// Chinese, then English) that says none can and why, without a newline.
std::string displayProblem(int argc, char** argv);

}  // namespace ui
