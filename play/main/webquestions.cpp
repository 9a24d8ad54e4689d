// What the browser page asks of the program besides its game: the questions' texts for its
// form, the levels that --level takes, whether an answer would be refused, and the position
// in words for a screen reader.
#include "play/play.h"

extern "C" const char *WebQuestionPrompt(int number) {
  return number >= 0 && number < StartupAnswerCount ? StartupQuestions[number].prompt : "";
}

extern "C" int WebStrongestLevel() { return StrongestLevel; }

// 0 when the answer to question `number` is taken, else the code the program ends with
// for it (106 not a number, 207 too large).
extern "C" int WebAnswerProblem(int number, const char *answer) {
  if (number < 0 || number >= StartupAnswerCount) return 0;
  int32_t converted;
  return ConvertGivenAnswer(StartupAnswer(number), answer, &converted);
}

extern "C" const char *WebDescribePosition() {
  static char text[1024];
  DescribePosition(text, sizeof text);
  return text;
}
