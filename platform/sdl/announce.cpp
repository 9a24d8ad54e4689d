// The window has no channel to a screen reader and no buttons of its own: what the game
// announces and the promotion keys it offers are the page's (platform/web/).
#include "platform/platform.h"

void Announce(const char *) {}
void OfferPromotionKeys(bool) {}
