// The game's record: the file it appends to, and each move's text, written to the record and
// to the move list alike.
#include "play/play.h"

const char *recordPath = DefaultRecordPath;

void RecordMove(const AppliedMove &applied, int fromFile, int fromRank, int toFile, int toRank) {
  char text[20];
  WriteAppliedMove(applied, fromFile, fromRank, toFile, toRank, text);
  AddMoveListLine(text);
  AnnounceMove(applied, fromFile, fromRank, toFile, toRank);
}
