// The platform backend of the PGN converter: no window, no keyboard, no sound and a clock
// that stands still. The converter sets none of the engine's hooks, so its move
// generations report to nobody and stop nothing. The drawing operations come from the
// shared raster and draw into an unseen framebuffer.
#include "platform/platform.h"

int RegisterBGIdriver() { return 0; }
void InitGraph() {}
int GraphResult() { return GrOk; }
const char *GraphErrorMsg(int) { return "no graphics in the PGN converter"; }
void CloseGraph() {}

void Sound(int) {}
void NoSound() {}

TimeOfDay GetTime() { return {12, 0, 0, 0}; }
void IdleBriefly() {}

void SetCloseHandler(void (*)()) {}   // there is no window to close
void ShowMessageBox(const char *) {}  // the converter has only its console
void RecordFileCut() {}               // the converter only reads records
