// The folders are the layers: a file may include headers of its own folder and of the
// folders below it, never of one above. Every header says on its first line who may
// include it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each layer may include besides itself. A backend folder is part of the platform.
const std::map<std::string, std::set<std::string>> MayInclude = {
    {"platform", {}},
    {"engine", {"platform"}},
    {"display", {"platform", "engine"}},
    {"game", {"platform", "engine"}},
    {"play", {"platform", "engine", "display", "game"}},
    {"uci", {"platform", "engine", "game"}},
    {"pgn", {"platform", "engine", "game"}},
    {"tools", {"platform", "engine", "display", "game", "play"}},
};

std::string LayerOf(const fs::path &relative) { return relative.begin()->string(); }

// The project's own includes of a file: the quoted ones that name a folder.
std::vector<std::string> QuotedIncludes(const fs::path &file) {
  std::vector<std::string> found;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    size_t at = line.find("#include \"");
    if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
    size_t start = at + 10, end = line.find('"', start);
    if (end != std::string::npos) found.push_back(line.substr(start, end - start));
  }
  return found;
}

std::vector<fs::path> SourceFiles(const std::string &layer) {
  std::vector<fs::path> files;
  const fs::path root = fs::path(VGACHESS_SOURCE_DIR) / layer;
  if (!fs::exists(root)) return files;
  for (const auto &entry : fs::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h" || extension == ".inc"))
      files.push_back(entry.path());
  }
  return files;
}

TEST(Layers, NoFileIncludesAFolderAboveItsOwn) {
  for (const auto &[layer, allowed] : MayInclude) {
    const std::vector<fs::path> files = SourceFiles(layer);
    EXPECT_FALSE(files.empty()) << layer << "/ has no sources";
    for (const fs::path &file : files)
      for (const std::string &include : QuotedIncludes(file)) {
        const std::string target = LayerOf(fs::path(include));
        if (include.find('/') == std::string::npos || target == layer) continue;
        EXPECT_TRUE(allowed.count(target)) << fs::relative(file, VGACHESS_SOURCE_DIR).string() << " includes "
                                           << include << ", a layer above " << layer << "/";
      }
  }
}

// The checker itself: a file of the engine that includes the display is caught.
TEST(Layers, AnUpwardIncludeIsRecognised) {
  const fs::path probe = fs::temp_directory_path() / "vgachess-layers-probe.cpp";
  {
    std::ofstream out(probe);
    out << "#include <cstdio>\n#include \"display/display.h\"\n  #include \"engine/engine.h\"\n";
  }
  const std::vector<std::string> includes = QuotedIncludes(probe);
  fs::remove(probe);
  ASSERT_EQ(includes.size(), 2u);
  EXPECT_EQ(LayerOf(fs::path(includes[0])), "display");
  EXPECT_FALSE(MayInclude.at("engine").count(LayerOf(fs::path(includes[0]))));
}

TEST(Layers, EveryHeaderSaysWhoMayIncludeIt) {
  for (const auto &[layer, allowed] : MayInclude)
    for (const fs::path &file : SourceFiles(layer)) {
      if (file.extension() != ".h") continue;
      std::ifstream in(file);
      std::string first;
      std::getline(in, first);
      EXPECT_EQ(first.rfind("// Included by ", 0), 0u)
          << fs::relative(file, VGACHESS_SOURCE_DIR).string() << " opens with: " << first;
    }
}

// A new folder of sources is a layer too, so the rule above covers it. Build folders
// (they hold a CMakeCache.txt) and the tests are not layers.
TEST(Layers, EveryFolderOfSourcesIsALayer) {
  for (const auto &entry : fs::directory_iterator(VGACHESS_SOURCE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name[0] == '.' || name == "tests" || fs::exists(entry.path() / "CMakeCache.txt"))
      continue;
    if (!SourceFiles(name).empty()) {
      EXPECT_TRUE(MayInclude.count(name)) << name << "/ holds sources but is no layer";
    }
  }
}

// The operations the platform declares (platform/platform.h): the name of every function
// declared at the start of a line.
std::set<std::string> PlatformOperations() {
  std::set<std::string> names;
  std::ifstream in(fs::path(VGACHESS_SOURCE_DIR) / "platform" / "platform.h");
  std::string line;
  const std::regex declaration(R"(^[A-Za-z][\w\s\*]*?\b(\w+)\s*\(.*\);)");
  std::smatch match;
  while (std::getline(in, line))
    if (std::regex_search(line, match, declaration)) names.insert(match[1]);
  return names;
}

// The code of a source without its comments, strings and character literals.
std::string CodeOnly(const std::string &text) {
  std::string code;
  for (size_t i = 0; i < text.size(); i++) {
    if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') i++;
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 1;
      continue;
    } else if (text[i] == '"' || text[i] == '\'') {
      const char quote = text[i];
      for (i++; i < text.size() && text[i] != quote; i++)
        if (text[i] == '\\') i++;
      continue;
    }
    if (i < text.size()) code += text[i];
  }
  return code;
}

// The engine reads the clock and the random generator, and nothing else of the platform:
// no drawing, no key, no sound, no window. It reports to the hooks its caller sets.
const std::set<std::string> EngineMayCall = {"GetTime", "Random"};

// The platform operations that `code` calls (or names, as a hook would), and the
// framebuffer, outside EngineMayCall.
std::vector<std::string> ForbiddenInTheEngine(const std::string &code, const std::set<std::string> &operations) {
  std::vector<std::string> found;
  const std::regex identifier(R"(\b[A-Za-z_]\w*\b)");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), identifier); it != std::sregex_iterator(); ++it) {
    const std::string name = it->str();
    if ((operations.count(name) && !EngineMayCall.count(name)) || name == "Framebuffer") found.push_back(name);
  }
  return found;
}

std::string FileText(const fs::path &file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Layers, TheEngineDrawsNothingReadsNoKeyAndPlaysNoSound) {
  const std::set<std::string> operations = PlatformOperations();
  for (const char *known : {"SetColor", "OutTextXY", "KeyPressed", "ReadKey", "Sound", "NoSound", "GetTime"})
    ASSERT_TRUE(operations.count(known)) << known << " not found among the platform's operations";
  for (const fs::path &file : SourceFiles("engine"))
    for (const std::string &name : ForbiddenInTheEngine(CodeOnly(FileText(file)), operations))
      ADD_FAILURE() << fs::relative(file, VGACHESS_SOURCE_DIR).string() << " uses " << name;
}

// The checker itself: a call is caught, and so is a hook pointed at a platform operation;
// the same names in comments and strings, and the clock, are not.
TEST(Layers, AnEngineCallOfTheScreenOrTheKeysIsRecognised) {
  const std::string probe =
      "// SetColor(1) in a comment\n"
      "static void Refresh() { SetColor(1); OutTextXY(0, 250, \"ReadKey()\"); }\n"
      "static bool Poll() { return KeyPressed() && ReadKey() == ' '; }\n"
      "void (*beep)(int) = Sound; /* NoSound(); */ TimeOfDay t = GetTime();\n";
  const std::vector<std::string> found = ForbiddenInTheEngine(CodeOnly(probe), PlatformOperations());
  EXPECT_EQ(found, (std::vector<std::string>{"SetColor", "OutTextXY", "KeyPressed", "ReadKey", "Sound"}));
}

// The PGN converter reads records; none of the display, the game loop, the window or the
// test backend is linked into it.
TEST(Layers, ThePgnConverterLinksOnlyWhatItUses) {
  const std::string command = std::string("nm -C --defined-only '") + VGACHESS_PGN_BINARY + "'";
  FILE *symbols = popen(command.c_str(), "r");
  ASSERT_NE(symbols, nullptr);
  char line[4096];
  int read = 0;
  while (fgets(line, sizeof line, symbols)) {
    read++;
    for (const char *foreign :
         {"DrawSquare(", "AddMoveListLine(", "EnterPlayerMove(", "PlayGames(", "Headless", "SDL_"})
      EXPECT_EQ(strstr(line, foreign), nullptr) << line;
  }
  EXPECT_EQ(pclose(symbols), 0);
  EXPECT_GT(read, 100) << "no symbols read from " << VGACHESS_PGN_BINARY;
}

}  // namespace
