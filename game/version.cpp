// The programs' version: the build passes the project's version (CMakeLists.txt) to this
// file alone, so that it has one home and a new version rebuilds one file.
#include "game/game.h"

const char *const VersionText = VGACHESS_VERSION;
