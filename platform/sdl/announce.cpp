// The window has no channel to a screen reader, no buttons of its own and no copy of the
// record: what the game announces, the promotion keys it offers and the record's copy are
// the page's (platform/web/).
#include "platform/platform.h"

void Announce(const char *) {}
void OfferPromotionKeys(bool) {}
void RecordFileCut() {}
