#include "play/play.h"

int main() { return RunProgram(); }
