// vgachess-keyscreen SEED SCREEN KEYS [GAME OPTIONS]: what the browser page must show after
// the same keys. The game's own start-up and loops run on the headless backend with the
// random generator seeded with SEED (as the page's would be from its clock), the keys of
// the file KEYS (one browser key name a line, as KeyboardEvent.key gives them) translated
// by the page's key table and handed over one at a time whenever the game waits for one;
// when they are used up, the screen is written to SCREEN as 640x480 RGB bytes and the
// game ends as when its page is left. The options are the game's (the start-up answers,
// --record FILE).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "play/play.h"

namespace {

std::vector<std::string> keyNames;
size_t nextKey = 0;
const char *screenPath = nullptr;

bool WriteScreen() {
  FILE *out = fopen(screenPath, "wb");
  if (!out) return false;
  for (int y = 0; y < ScreenHeight; y++)
    for (int x = 0; x < ScreenWidth; x++) {
      const uint32_t rgb = PaletteColour(GetPixel(x, y));
      const unsigned char bytes[3] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
      fwrite(bytes, 1, 3, out);
    }
  return fclose(out) == 0;
}

// Called by the headless ReadKey whenever its queue is empty.
void HandOverNextKey() {
  while (nextKey < keyNames.size()) {
    uint8_t bytes[2];
    const int count = TranslateBrowserKey(keyNames[nextKey].c_str(), false, bytes);
    nextKey++;
    if (count == 0) continue;  // the page would leave such a key to the browser
    HeadlessPushKeys(bytes, count);
    return;
  }
  const bool written = WriteScreen();
  if (!written) fprintf(stderr, "vgachess-keyscreen: cannot write %s\n", screenPath);
  EndProgram();
  exit(written ? 0 : 1);
}

bool ReadKeyNames(const char *path) {
  FILE *in = fopen(path, "r");
  if (!in) return false;
  char line[64];
  while (fgets(line, sizeof line, in)) {
    line[strcspn(line, "\r\n")] = '\0';
    keyNames.push_back(line);
  }
  fclose(in);
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: vgachess-keyscreen SEED SCREEN KEYS [GAME OPTIONS]\n");
    return 2;
  }
  const uint64_t seed = strtoull(argv[1], nullptr, 10);
  screenPath = argv[2];
  if (!ReadKeyNames(argv[3])) {
    fprintf(stderr, "vgachess-keyscreen: cannot read %s\n", argv[3]);
    return 1;
  }
  argv[3] = argv[0];  // the game's options follow
  const int optionsCode = ParseOptions(argc - 3, argv + 3);
  if (optionsCode >= 0) return optionsCode;
  HeadlessReset();
  FILE *out = fopen("/dev/null", "w");
  const int code = RunStartup(stdin, out);
  fclose(out);
  if (code != 0) return code;
  RandomSeed(seed);
  SetCloseHandler(HandOverNextKey);
  PlayGames();
  HandOverNextKey();  // Esc among the keys: the screen as the game left it
}
