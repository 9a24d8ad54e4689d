// The browser page asks the start-up questions in a form, with the program's own texts, and
// offers the levels that --level takes.
#include "play/play.h"

extern "C" const char *WebQuestionPrompt(int number) {
  return number >= 0 && number < StartupAnswerCount ? StartupQuestions[number].prompt : "";
}

extern "C" int WebStrongestLevel() { return StrongestLevel; }
