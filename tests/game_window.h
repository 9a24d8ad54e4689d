// Included by tests/ only: the real game binary in a real window. Each test starts its own
// X server (Xvfb, on a display number it picks itself), runs build/vgachess there in a
// scratch folder, presses keys with xdotool, takes screenshots with ImageMagick's import
// and sends a window manager's close request (WM_DELETE_WINDOW) with Xlib.
// A machine without these tools fails the tests that need them, with the reason.
#pragma once
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/child_process.h"

// Output of a shell command; `status` gets its exit status.
inline std::string ShellOutput(const std::string &command, int *status = nullptr) {
  std::string output;
  FILE *pipe = popen(command.c_str(), "r");
  if (!pipe) {
    if (status) *status = -1;
    return output;
  }
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
  int result = pclose(pipe);
  if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return output;
}

inline std::string FindProgram(const char *name) {
  std::string path = ShellOutput(std::string("command -v ") + name + " 2>/dev/null");
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  return path;
}

// The programs these tests need that are not installed, as a message; empty when all are.
inline std::string MissingWindowTools() {
  std::string missing;
  for (const char *name : {"Xvfb", "xdotool", "import"})
    if (FindProgram(name).empty()) missing += std::string(missing.empty() ? "" : ", ") + name;
  if (missing.empty()) return "";
  return "not installed: " + missing + " (tools/install_test_deps.sh installs xvfb, xdotool and imagemagick)";
}

// A private X server of 1024x768 (the game's window is 640x480 there, one screen pixel per
// pixel). Xvfb picks a free display number itself and tells it on its standard output.
struct XServer {
  ChildProcess process;
  std::string display;  // ":N"
  std::string problem;  // why it is not running; empty when it is

  XServer() {
    problem = MissingWindowTools();
    if (!problem.empty()) return;
    ChildOptions options;
    options.arguments = {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    std::string number;
    if (!process.Start(FindProgram("Xvfb").c_str(), options) || !process.ReadLine(number, 20000) || number.empty()) {
      problem = "Xvfb did not start: " + process.Errors();
      return;
    }
    display = ":" + number;
  }
  ~XServer() {
    process.Signal(SIGTERM);
    if (process.WaitExit(5000) < 0) process.Signal(SIGKILL);
  }
};

// A screenshot of the game's window as 0xRRGGBB pixels.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
    return pixels[size_t(y) * width + x];
  }
  // Pixels of colour `rgb` in the rectangle [left, right) x [top, bottom).
  int Count(int left, int top, int right, int bottom, uint32_t rgb) const {
    int count = 0;
    for (int y = top; y < bottom; y++)
      for (int x = left; x < right; x++) count += At(x, y) == rgb;
    return count;
  }
};

// Reads a binary PPM (P6, maximum 255) as ImageMagick writes it.
inline bool ParsePpm(const std::string &data, Screenshot &shot) {
  int maximum = 0, used = 0;
  if (sscanf(data.c_str(), "P6 %d %d %d%n", &shot.width, &shot.height, &maximum, &used) != 3 || maximum != 255)
    return false;
  size_t start = size_t(used) + 1;  // one blank after the maximum
  if (data.size() < start + size_t(shot.width) * shot.height * 3) return false;
  shot.pixels.resize(size_t(shot.width) * shot.height);
  const unsigned char *p = reinterpret_cast<const unsigned char *>(data.data()) + start;
  for (uint32_t &pixel : shot.pixels) {
    pixel = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    p += 3;
  }
  return true;
}

// The game's environment on `display`: no sound device needed, and no Wayland or other
// video driver chosen. The X and D-Bus client libraries behind SDL's window keep
// allocations until the process ends; under the sanitizers only those leaks would be
// reported, so leak checking is off in these children (the headless tests check ours).
inline ChildOptions GameOptions(const std::string &folder, const std::string &display) {
  ChildOptions options;
  options.folder = folder;
  options.unsetEnvironment = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  const char *sanitizer = getenv("ASAN_OPTIONS");
  options.environment = {{"DISPLAY", display},
                         {"SDL_AUDIODRIVER", "dummy"},
                         {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0"}};
  return options;
}

// The text property `name` of `window` as bytes, of whatever type; empty when it has none.
inline std::string WindowProperty(Display *x, Window window, const char *name) {
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  std::string value;
  if (XGetWindowProperty(x, window, XInternAtom(x, name, False), 0, 1024, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) == Success &&
      data) {
    value.assign(reinterpret_cast<char *>(data), format == 8 ? count : 0);
    if (format == 32 && count > 0) value = std::to_string(reinterpret_cast<unsigned long *>(data)[0]);
  }
  if (data) XFree(data);
  return value;
}

// The message box a game shows when it has no console: SDL's dialog, a window of its own
// on the screen (drawn by a process SDL starts for it) named "vgachess". Waits for it to
// be shown; its window id, or 0 when none comes in time.
inline unsigned long FindMessageBox(const XServer &server, int timeoutMs = 10000) {
  Display *x = XOpenDisplay(server.display.c_str());
  if (!x) return 0;
  // A window listed by the tree may be gone by the time it is looked at (the game's own
  // windows come and go); Xlib's default handler would end the test for that.
  int (*const previousHandler)(Display *, XErrorEvent *) = XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
  const std::string dialog = std::to_string(XInternAtom(x, "_NET_WM_WINDOW_TYPE_DIALOG", False));
  const int64_t deadline = MonotonicNowMs() + timeoutMs;
  unsigned long found = 0;
  while (found == 0 && MonotonicNowMs() < deadline) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count && found == 0; i++) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(x, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (WindowProperty(x, children[i], "_NET_WM_WINDOW_TYPE") == dialog &&
            WindowProperty(x, children[i], "_NET_WM_NAME") == "vgachess")
          found = children[i];
      }
      if (children) XFree(children);
    }
    if (found == 0) usleep(50000);
  }
  XCloseDisplay(x);
  XSetErrorHandler(previousHandler);
  return found;
}

// Presses Return in the message box: its OK button.
inline bool CloseMessageBox(const XServer &server, unsigned long box) {
  int status = -1;
  ShellOutput("DISPLAY=" + server.display + " timeout 30 xdotool key --window " + std::to_string(box) + " Return 2>&1",
              &status);
  return status == 0;
}

// The game in a scratch folder of its own, on the display of `server`.
struct GameWindow {
  const XServer &server;
  std::string folder;
  ChildProcess game;
  std::string window;  // the X window id, once found

  explicit GameWindow(const XServer &x) : server(x) {
    char name[] = "/tmp/vgachess-window-XXXXXX";
    if (mkdtemp(name)) folder = name;
    chmod(folder.c_str(), 0777);  // also for a run under another user
  }
  ~GameWindow() {
    game.Signal(SIGKILL);
    game.WaitExit(5000);
    if (!folder.empty() && std::system(("rm -rf '" + folder + "'").c_str()) != 0)
      ADD_FAILURE() << "could not remove " << folder;
  }

  std::string Path(const std::string &name) const { return folder + "/" + name; }
  std::string Record() const { return ReadWholeFile(Path("weplayed.txt")); }

  // Starts the game and writes `answers` to its console (the input stays open, so the end
  // of the input is not reached unless `closeInput`).
  bool Start(const std::string &answers, void (*inChild)() = nullptr, bool closeInput = false) {
    ChildOptions options = GameOptions(folder, server.display);
    options.inChild = inChild;
    if (!game.Start(VGACHESS_BINARY, options)) return false;
    game.Write(answers);
    if (closeInput) game.CloseInput();
    return true;
  }

  std::string Xdotool(const std::string &arguments, int *status = nullptr) const {
    return ShellOutput("DISPLAY=" + server.display + " timeout 30 xdotool " + arguments + " 2>&1", status);
  }

  // Waits for the game's window to be mapped; false when it does not come.
  bool FindWindow() {
    int status = -1;
    std::string found = Xdotool("search --sync --onlyvisible --name '^vgachess$'", &status);
    if (status != 0) return false;
    window = found.substr(0, found.find('\n'));
    return !window.empty();
  }

  // Presses the keys (X key names, e.g. "Right Return F3") one after another in the window.
  // Unless `windowStays`, the keys may end the game: its window may then be gone before the
  // last key is released.
  bool Keys(const std::string &names, bool windowStays = true) const {
    int status = -1;
    std::string output = Xdotool("key --window " + window + " --delay 60 " + names, &status);
    if (status != 0 && windowStays) ADD_FAILURE() << "xdotool key " << names << ": " << output;
    return status == 0;
  }

  // A click of the left button at the point (x, y) of the window.
  bool Click(int x, int y) const {
    int status = -1;
    std::string output = Xdotool(
        "mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1", &status);
    if (status != 0) ADD_FAILURE() << "xdotool click: " << output;
    return status == 0;
  }

  // The left button pressed at (x, y), the mouse moved to (toX, toY) and the button let go there.
  bool Drag(int x, int y, int toX, int toY) const {
    int status = -1;
    const std::string to = std::to_string(toX) + " " + std::to_string(toY);
    std::string output =
        Xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                    " mousedown 1 sleep 0.1 mousemove --window " + window + " " + to + " sleep 0.1 mouseup 1",
                &status);
    if (status != 0) ADD_FAILURE() << "xdotool drag: " << output;
    return status == 0;
  }

  bool Shot(Screenshot &shot) const {
    std::string data =
        ShellOutput("DISPLAY=" + server.display + " timeout 30 import -window " + window + " -depth 8 ppm:-");
    return ParsePpm(data, shot);
  }

  // Takes screenshots until `holds` is true of one (the window shows a frame only when the
  // game waits again) or the time is up; the last one stays in `shot`.
  bool ShotWhen(Screenshot &shot, const std::function<bool(const Screenshot &)> &holds, int timeoutMs = 10000) {
    const int64_t deadline = MonotonicNowMs() + timeoutMs;
    do {
      if (Shot(shot) && holds(shot)) return true;
      usleep(100000);
    } while (MonotonicNowMs() < deadline);
    return false;
  }

  // Waits until the record satisfies `holds`; false when it does not in time.
  bool RecordWhen(const std::function<bool(const std::string &)> &holds, int timeoutMs = 30000) const {
    const int64_t deadline = MonotonicNowMs() + timeoutMs;
    do {
      if (holds(Record())) {
        usleep(300000);  // lets the game finish its turn before the next key comes
        return true;
      }
      usleep(50000);
    } while (MonotonicNowMs() < deadline);
    return false;
  }

  // What a window manager sends when the user closes the window: a WM_DELETE_WINDOW
  // message of the WM_PROTOCOLS kind.
  bool RequestClose() const {
    Display *x = XOpenDisplay(server.display.c_str());
    if (!x) return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(std::stoul(window));
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
    XSync(x, False);
    XCloseDisplay(x);
    return sent != 0;
  }
};
