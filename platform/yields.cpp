// Whether the caller holds the backend's turns to the browser (platform.h).
#include "platform/platform.h"

bool YieldsHeld = false;
