// The game's record: the file it appends to, and each move's text, written to the record and
// to the move list alike.
#include "play/play.h"

const char *recordPath = DefaultRecordPath;

// What stood before the move is kept for taking it back.
void RecordMove(const AppliedMove &applied, int fromFile, int fromRank, int toFile, int toRank) {
  const int64_t lengthBefore = RecordLength();
  char text[20];
  WriteAppliedMove(applied, fromFile, fromRank, toFile, toRank, text);
  KeepMoveMark(lengthBefore, text);
  AddMoveListLine(text);
  AnnounceMove(applied, fromFile, fromRank, toFile, toRank);
}
