// The folders are the layers: a file may include headers of its own folder and of the
// folders below it, never of one above. Every header says on its first line who may
// include it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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
