// The Debian package as a user gets it: cpack builds it from this build folder; lintian
// finds no error in it and its menu entry and manual pages pass their own checkers; and the
// game extracted from it, started with the command line of the menu entry and of each of
// its actions, no console and a scratch HOME, opens its window with that command's clocks,
// plays, and keeps its record in the data folder, not in the home folder.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "display/display.h"
#include "game/game.h"
#include "tests/game_window.h"
#include "tests/record_games.h"

namespace {

const std::vector<int> IconSizes = {16, 32, 48, 64, 128, 256};

// The package built into a scratch folder and extracted there (root/).
struct BuiltPackage {
  std::string folder, deb, root, problem;

  BuiltPackage() {
    for (const char *tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps", "flock"})
      if (FindProgram(tool).empty()) problem += std::string(" ") + tool;
    if (!problem.empty()) {
      problem = "not installed:" + problem + " (tools/install_test_deps.sh installs dpkg-dev)";
      return;
    }
    char name[] = "/tmp/vgachess-package-XXXXXX";
    if (!mkdtemp(name)) {
      problem = "no scratch folder";
      return;
    }
    folder = name;
    chmod(folder.c_str(), 0755);  // the game may run as another user
    // One cpack at a time in the build folder: its preinstall step runs the build there.
    int status = -1;
    const std::string log =
        ShellOutput("cd '" + folder + "' && flock '" VGACHESS_BUILD_DIR "/.package-test.lock' cpack -G DEB --config '" +
                        std::string(VGACHESS_BUILD_DIR) + "/CPackConfig.cmake' -B '" + folder + "/out' 2>&1",
                    &status);
    deb = ShellOutput("ls '" + folder + "'/out/vgachess_*.deb 2>/dev/null");
    deb = deb.substr(0, deb.find('\n'));
    if (status != 0 || deb.empty()) {
      problem = "cpack failed: " + log;
      return;
    }
    root = folder + "/root";
    const std::string extract = ShellOutput("dpkg-deb -x '" + deb + "' '" + root + "' 2>&1", &status);
    if (status != 0) problem = "dpkg-deb -x failed: " + extract;
  }
  ~BuiltPackage() {
    if (!folder.empty() && std::system(("rm -rf '" + folder + "'").c_str()) != 0)
      ADD_FAILURE() << "could not remove " << folder;
  }
};

// The value of `key` in the group `group` ("Desktop Entry", "Desktop Action Beginner") of a
// desktop entry.
std::string DesktopValue(const std::string &entry, const std::string &group, const std::string &key) {
  std::istringstream lines(entry);
  std::string line;
  bool inGroup = false;
  while (std::getline(lines, line)) {
    if (line.rfind("[", 0) == 0) inGroup = line == "[" + group + "]";
    if (inGroup && line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "";
}

std::vector<std::string> Words(const std::string &text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// Width and height from a PNG's header; 0 when it is none.
std::pair<int, int> PngSize(const std::string &path) {
  const std::string data = ReadWholeFile(path);
  if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return {0, 0};
  auto word = [&](size_t at) {
    return int(uint8_t(data[at])) << 24 | int(uint8_t(data[at + 1])) << 16 | int(uint8_t(data[at + 2])) << 8 |
           int(uint8_t(data[at + 3]));
  };
  return {word(16), word(20)};
}

TEST(Package, LintianFindsNoErrorAndTheEntryAndPagesPassTheirCheckers) {
  BuiltPackage package;
  ASSERT_EQ(package.problem, "");
  for (const char *tool : {"lintian", "desktop-file-validate", "man"})
    ASSERT_NE(FindProgram(tool), "") << tool << " is not installed (tools/install_test_deps.sh installs it)";

  int status = -1;
  // Errors only fail the test; the warnings and notes are printed for the reader.
  const std::string lintian = ShellOutput("lintian --pedantic --info '" + package.deb + "' 2>&1", &status);
  std::cout << "lintian:\n" << lintian;
  EXPECT_EQ(lintian.find("\nE: "), std::string::npos) << lintian;
  EXPECT_NE(lintian.rfind("E: ", 0), 0u) << lintian;

  const std::string desktop = package.root + "/usr/share/applications/vgachess.desktop";
  EXPECT_EQ(ShellOutput("desktop-file-validate '" + desktop + "' 2>&1", &status), "");
  EXPECT_EQ(status, 0);

  for (const char *page : {"man6/vgachess.6.gz", "man6/vgachess-uci.6.gz", "man1/vgachess-pgn.1.gz"}) {
    SCOPED_TRACE(page);
    const std::string path = package.root + "/usr/share/man/" + page;
    const std::string warnings =
        ShellOutput("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l '" + path + "' 2>&1 >/dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(warnings, "");
    EXPECT_NE(ShellOutput("MANWIDTH=80 man -l '" + path + "' 2>/dev/null").find("EXIT STATUS"), std::string::npos);
  }

  for (int size : IconSizes) {
    const std::string icon = package.root + "/usr/share/icons/hicolor/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/apps/vgachess.png";
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }

  // The changelog's newest entry is this version, and the control file says so too.
  const std::string changelog = ShellOutput("gzip -dc '" + package.root + "/usr/share/doc/vgachess/changelog.gz'");
  const std::string version = ShellOutput("dpkg-deb -f '" + package.deb + "' Version");
  EXPECT_EQ(changelog.rfind("vgachess (" + version.substr(0, version.find('\n')) + ") ", 0), 0u) << changelog;
  EXPECT_EQ(version, std::string(VersionText) + "\n");
}

// Whether the screenshot shows `text` as the clock at `spot` draws it: every pixel of the
// clock's row left of the board as the headless screen has it after the same drawing.
bool ShowsClock(const Screenshot &shot, const TextSpot &spot, const char *text) {
  ClearFramebuffer();
  char field[ClockTextSize] = "";
  ShowClockText(field, spot, text);
  for (int y = spot.y; y < spot.y + 8 * spot.size; y++)
    for (int x = 0; x < 120; x++)
      if (shot.At(x, y) != PaletteColour(Framebuffer[y][x])) return false;
  return true;
}

// What is in `folder`, each entry with its path below it, folders marked with a slash.
void ListTree(const std::string &folder, const std::string &below, std::vector<std::string> &found) {
  DIR *dir = opendir(folder.c_str());
  if (!dir) return;
  while (dirent *e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat s;
    const std::string path = folder + "/" + name;
    const bool isFolder = lstat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
    found.push_back(below + name + (isFolder ? "/" : ""));
    if (isFolder) ListTree(path, below + name + "/", found);
  }
  closedir(dir);
}

// The value after `option` in a command line's words, or "" without it.
std::string OptionValue(const std::vector<std::string> &command, const std::string &option) {
  for (size_t i = 0; i + 1 < command.size(); i++)
    if (command[i] == option) return command[i + 1];
  return "";
}

// The clock text of a whole number of minutes or seconds ("600.00").
std::string SecondsText(int seconds) { return std::to_string(seconds) + ".00"; }

// Starts the extracted game as a menu starts it with the entry's command line in `group`:
// the home folder as the working folder, no console to answer on. It must show the
// command's clocks, play 1. e2-e4 and the computer's reply (the player's first move costs
// nothing but brings the bonus), end with Esc and keep its record in the data folder only.
void PlaysFromTheMenu(const XServer &server, const BuiltPackage &package, const std::string &group) {
  SCOPED_TRACE(group);
  const std::string entry = ReadWholeFile(package.root + "/usr/share/applications/vgachess.desktop");
  const std::vector<std::string> command = Words(DesktopValue(entry, group, "Exec"));
  ASSERT_FALSE(command.empty()) << entry;
  ASSERT_EQ(command[0], "vgachess");
  const std::string program = package.root + "/usr/games/vgachess";

  GameWindow game(server);
  const std::string home = game.folder;
  ChildOptions options = GameOptions(home, server.display);
  options.environment.push_back({"HOME", home});
  options.unsetEnvironment.push_back("XDG_DATA_HOME");
  options.arguments.assign(command.begin() + 1, command.end());
  ASSERT_TRUE(game.game.Start(program.c_str(), options));
  game.game.CloseInput();
  ASSERT_TRUE(game.FindWindow()) << game.game.Errors();

  const std::string player = SecondsText(60 * atoi(OptionValue(command, "--player-minutes").c_str()));
  const std::string computer = SecondsText(60 * atoi(OptionValue(command, "--computer-minutes").c_str()));
  const std::string bonus = SecondsText(60 * atoi(OptionValue(command, "--player-minutes").c_str()) +
                                        atoi(OptionValue(command, "--bonus").c_str()));
  Screenshot shot;
  EXPECT_TRUE(game.ShotWhen(shot,
                            [&](const Screenshot &s) {
                              return ShowsClock(s, PlayerClockSpot, player.c_str()) &&
                                     ShowsClock(s, ComputerClockSpot, computer.c_str());
                            }))
      << "the clocks do not show " << player << " and " << computer;
  const std::string record = home + "/.local/share/vgachess/weplayed.txt";
  auto plies = [](const std::string &text) {
    const RecordGames games = ParseRecord(text);
    return games.games.empty() ? 0 : int(games.games.back().size());
  };
  ASSERT_TRUE(game.Keys("Right Right Right Right Up Return Up Up Return"));
  const int64_t deadline = MonotonicNowMs() + 60000;
  while (plies(ReadWholeFile(record)) < 2 && MonotonicNowMs() < deadline) usleep(50000);
  ASSERT_EQ(plies(ReadWholeFile(record)), 2) << ReadWholeFile(record);
  EXPECT_TRUE(game.ShotWhen(shot, [&](const Screenshot &s) { return ShowsClock(s, PlayerClockSpot, bonus.c_str()); }))
      << "the player's clock does not show the bonus: " << bonus;

  game.Keys("Escape", false);
  EXPECT_EQ(game.game.WaitExit(20000), 0) << game.game.Errors();
  EXPECT_EQ(game.game.ReadAll(1000), "");  // no question was asked
  EXPECT_EQ(game.game.Errors(), "");

  const std::string written = ReadWholeFile(record);
  EXPECT_EQ(written.rfind(Header + "  1.  e2-e4", 0), 0u) << written;
  EXPECT_GT(written.size(), Trailer.size());
  EXPECT_EQ(written.substr(written.size() - Trailer.size()), Trailer);
  std::vector<std::string> tree;
  ListTree(home, "", tree);
  std::sort(tree.begin(), tree.end());
  const std::vector<std::string> expected = {".local/", ".local/share/", ".local/share/vgachess/",
                                             ".local/share/vgachess/weplayed.txt"};
  EXPECT_EQ(tree, expected);
  struct stat s;
  ASSERT_EQ(stat((home + "/.local/share/vgachess").c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0700u);
}

// The entry starts the game at full strength with ten minutes each and five seconds' bonus;
// its actions (a right click on it, or the launcher's list) start it at their levels, each
// with its own clocks.
TEST(Package, TheExtractedGameStartsFromItsMenuEntryAndEachActionAndRecordsInTheDataFolder) {
  XServer server;
  ASSERT_EQ(server.problem, "");
  BuiltPackage package;
  ASSERT_EQ(package.problem, "");
  const std::string entry = ReadWholeFile(package.root + "/usr/share/applications/vgachess.desktop");
  EXPECT_EQ(DesktopValue(entry, "Desktop Entry", "Terminal"), "false");
  EXPECT_EQ(DesktopValue(entry, "Desktop Entry", "Icon"), "vgachess");
  const std::vector<std::string> command = Words(DesktopValue(entry, "Desktop Entry", "Exec"));
  EXPECT_EQ(OptionValue(command, "--player-minutes"), "10");
  EXPECT_EQ(OptionValue(command, "--computer-minutes"), "10");
  EXPECT_EQ(OptionValue(command, "--bonus"), "5");
  EXPECT_EQ(OptionValue(command, "--level"), "");
  PlaysFromTheMenu(server, package, "Desktop Entry");

  // clang-format off
  struct Action { const char *id, *name, *level; };
  const Action actions[] = {
      {"Beginner", "Beginner", "1"},
      {"ClubPlayer", "Club player", "5"},
      {"FullStrength", "Full strength", ""},  // no --level: the full engine
  };
  // clang-format on
  std::string listed;
  for (const Action &action : actions) listed += std::string(action.id) + ";";
  EXPECT_EQ(DesktopValue(entry, "Desktop Entry", "Actions"), listed);
  for (const Action &action : actions) {
    const std::string group = std::string("Desktop Action ") + action.id;
    EXPECT_EQ(DesktopValue(entry, group, "Name"), action.name);
    EXPECT_EQ(OptionValue(Words(DesktopValue(entry, group, "Exec")), "--level"), action.level) << group;
    PlaysFromTheMenu(server, package, group);
  }
}

}  // namespace
