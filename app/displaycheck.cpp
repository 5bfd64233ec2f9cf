// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/displaycheck.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLibraryInfo>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace ui {

namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Qt takes "--name" for "-name"; the value is the next argument, the last
// such pair wins.
std::optional<std::string> argumentValue(int argc, char** argv, std::string_view name) {
  std::optional<std::string> value;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!argv[i] || argv[i][0] != '-') continue;
    std::string_view arg = argv[i];
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (arg == name) value = argv[++i];
  }
  return value;
}

// What a platform needs besides its plugin.
enum class Needs { nothing, xServer, waylandCompositor };

struct Platform {
  std::string_view name;
  std::array<std::string_view, 2> pluginFiles;  // any one of them will do
  Needs needs;
};

// The platform plugins that Debian's Qt packages ship. A name not listed
// here is left to Qt, which names the plugin it cannot find.
constexpr std::array kPlatforms{
    Platform{"xcb", {"libqxcb.so"}, Needs::xServer},
    Platform{"wayland", {"libqwayland-generic.so", "libqwayland-egl.so"}, Needs::waylandCompositor},
    Platform{"wayland-egl", {"libqwayland-egl.so"}, Needs::waylandCompositor},
    Platform{"offscreen", {"libqoffscreen.so"}, Needs::nothing},
    Platform{"minimal", {"libqminimal.so"}, Needs::nothing},
    Platform{"minimalegl", {"libqminimalegl.so"}, Needs::nothing},
    Platform{"vnc", {"libqvnc.so"}, Needs::nothing},
    Platform{"eglfs", {"libqeglfs.so"}, Needs::nothing},
    Platform{"linuxfb", {"libqlinuxfb.so"}, Needs::nothing},
    Platform{"vkkhrdisplay", {"libqvkkhrdisplay.so"}, Needs::nothing},
};

// Where Qt looks for platform plugins: the directory given by
// -platformpluginpath or QT_QPA_PLATFORM_PLUGIN_PATH, then "platforms" under
// each QT_PLUGIN_PATH entry and under Qt's own plugin directory.
std::vector<std::string> pluginDirectories(int argc, char** argv) {
  std::vector<std::string> dirs;
  if (auto dir = argumentValue(argc, argv, "-platformpluginpath")) {
    dirs.push_back(*dir);
  } else if (const std::string dir = env("QT_QPA_PLATFORM_PLUGIN_PATH"); !dir.empty()) {
    dirs.push_back(dir);
  }
  const std::string paths = env("QT_PLUGIN_PATH");
  for (std::size_t begin = 0; begin <= paths.size();) {
    const std::size_t end = std::min(paths.find(':', begin), paths.size());
    if (end > begin) dirs.push_back(paths.substr(begin, end - begin) + "/platforms");
    begin = end + 1;
  }
  dirs.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms");
  return dirs;
}

bool hasPlugin(const Platform& platform, const std::vector<std::string>& dirs) {
  for (const std::string& dir : dirs) {
    for (std::string_view file : platform.pluginFiles) {
      if (file.empty()) continue;
      const std::string path = dir + "/" + std::string(file);
      struct stat info {};
      if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
    }
  }
  return false;
}

// A good connection stays open for the life of the program: were it the
// server's only client (a bare Xvfb, before a window manager is up), closing
// it would make the server reset just as Qt connects.
void* keptXConnection = nullptr;

// Connects to the X server as Qt's xcb plugin will, through the same libxcb;
// an empty answer means it accepted the connection.
std::string xServerProblem(int argc, char** argv) {
  const std::string display = argumentValue(argc, argv, "-display").value_or(env("DISPLAY"));
  if (display.empty()) return "DISPLAY is not set";
  void* xcb = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (!xcb) return "libxcb.so.1 cannot be loaded";
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  const auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
  const auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
  if (!connect || !hasError || !disconnect) {
    ::dlclose(xcb);
    return "libxcb.so.1 lacks xcb_connect";
  }
  void* connection = connect(display.c_str(), nullptr);
  if (!hasError(connection)) {
    keptXConnection = connection;  // libxcb stays loaded with it; Qt's plugin uses it anyway
    return "";
  }
  // A failed connection is still an object to be freed.
  disconnect(connection);
  ::dlclose(xcb);
  return "cannot connect to the X server " + display;
}

// Connects to the compositor's socket where libwayland-client will look for
// it: WAYLAND_DISPLAY (default wayland-0), under XDG_RUNTIME_DIR unless it
// is an absolute path. A socket handed over in WAYLAND_SOCKET is taken on
// trust, since trying it would use it up.
std::string waylandProblem() {
  if (!env("WAYLAND_SOCKET").empty()) return "";
  std::string name = env("WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";
  std::string path = name;
  if (name.front() != '/') {
    const std::string runtimeDir = env("XDG_RUNTIME_DIR");
    if (runtimeDir.empty()) return "XDG_RUNTIME_DIR is not set";
    path = runtimeDir + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return "socket path too long: " + path;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "no socket";
  const bool reached = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return reached ? "" : "no compositor at " + path;
}

}  // namespace

std::vector<std::string> platformCandidates(int argc, char** argv) {
  // Qt's own choice when nothing is given: xcb, or what the session type
  // names (Qt keeps to xcb in a GNOME Wayland session), with xcb behind it.
  std::string platforms = "xcb";
  const std::string session = env("XDG_SESSION_TYPE");
  if (session == "wayland") {
    const std::string desktops = lower(env("XDG_CURRENT_DESKTOP")) + ":" + lower(env("XDG_SESSION_DESKTOP"));
    if (desktops.find("gnome") == std::string::npos) platforms = "wayland;xcb";
  }
  if (const std::string fromEnv = env("QT_QPA_PLATFORM"); !fromEnv.empty()) platforms = fromEnv;
  if (auto fromArgs = argumentValue(argc, argv, "-platform")) platforms = *fromArgs;

  std::vector<std::string> names;
  for (std::size_t begin = 0; begin <= platforms.size();) {
    const std::size_t end = std::min(platforms.find(';', begin), platforms.size());
    const std::string entry = platforms.substr(begin, end - begin);
    const std::string name = lower(entry.substr(0, entry.find(':')));
    if (!name.empty()) names.push_back(name);
    begin = end + 1;
  }
  return names;
}

std::string displayProblem(int argc, char** argv) {
  const std::vector<std::string> names = platformCandidates(argc, argv);
  const std::vector<std::string> dirs = pluginDirectories(argc, argv);
  std::string reasons;
  for (const std::string& name : names) {
    const auto platform =
        std::find_if(kPlatforms.begin(), kPlatforms.end(), [&](const Platform& p) { return p.name == name; });
    if (platform == kPlatforms.end()) return "";
    std::string problem;
    if (!hasPlugin(*platform, dirs)) {
      problem = "Qt's plugin is not installed";
    } else if (platform->needs == Needs::xServer) {
      problem = xServerProblem(argc, argv);
    } else if (platform->needs == Needs::waylandCompositor) {
      problem = waylandProblem();
    }
    if (problem.empty()) return "";
    reasons += (reasons.empty() ? "" : "; ") + name + ": " + problem;
  }
  if (reasons.empty()) reasons = "no platform given";
  return "korvane: 没有可用的显示，无法打开窗口 / no usable display to open the window on (" + reasons + ")";
}

}  // namespace ui
