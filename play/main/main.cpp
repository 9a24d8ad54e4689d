#include "play/play.h"

int main() {
  OpenMissingStandardStreams();
  return RunProgram();
}
