/*
 * Hands over to RunProgram only when option parsing returns a negative code.
 */
#include "play/play.h"

int main(int argc, char **argv) {
  OpenMissingStandardStreams();
  const int code = ParseOptions(argc, argv);
  if (code >= 0) return code;
  return RunProgram();
}
