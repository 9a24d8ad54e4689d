// What the browser page asks of the program beside running it: the start-up questions'
// texts for its form, and the record as PGN for its download link.
#include <emscripten.h>

#include "play/play.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char *WebQuestionPrompt(int number) {
  static const char *const prompts[] = {"How many  MINUTES   for    PLAYER  ? >",
                                        "How many  MINUTES   for   COMPUTER ? >",
                                        "How many BONUS SECONDS for PLAYER per each move ? >"};
  return number >= 0 && number < 3 ? prompts[number] : "";
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebRecordAsPgn() { return 0; }
