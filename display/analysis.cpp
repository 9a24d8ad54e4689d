// The analysis display: the node count, the root move in hand, the best line with its
// score and the final result of the computer's search, drawn from the engine's reports.
// With the display off (F5) each text is only erased: its string is drawn again in colour 0.
#include <cstdio>

#include "display/display.h"

bool SearchDisplay;
char NodeText[256];
char LineText[256], ScoreText[256], ReplyText[256];
char CurrentMoveText[256], RootCountText[256], BookText[256];

static void MoveName(const MoveEntry &move, char *out) {
  CoordinateMove(move.fromFile, move.fromRank, move.toFile, move.toRank, out);
}

// The score in pawns with two decimals: 35 gives 0.35, -120 gives -1.20.
void FormatRootScore(int16_t score, char *out, int outSize) {
  const int magnitude = score < 0 ? -score : score;
  snprintf(out, size_t(outSize), "%s%d.%02d", score < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

// The final score text: a mate is shown as the number of the mating side's moves.
void FormatFinalScore(int16_t score, char *out, int outSize) {
  if (score == RootMate)
    snprintf(out, size_t(outSize), "MATE!");
  else if (score > 9900)
    snprintf(out, size_t(outSize), "Mate %d", MovesToMate(score));
  else if (score < -9900)
    snprintf(out, size_t(outSize), "-Mate %d", MovesToBeMated(score));
  else
    FormatRootScore(score, out, outSize);
}

void ShowNodeCount(int32_t hundreds) {
  if (hundreds % 25 != 0) return;
  EraseTextAt(NodeTextSpot, NodeText);
  snprintf(NodeText, sizeof NodeText, "%d00 nodes", int(hundreds));
  if (SearchDisplay) DrawTextAt(NodeTextSpot, ColourBlue, NodeText);
}

void StartSearchTexts(int16_t rootMoves) {
  EraseTextAt(ScoreTextSpot, ScoreText);
  EraseTextAt(LineTextSpot, LineText);
  BookText[0] = 0;
  snprintf(RootCountText, sizeof RootCountText, "%d", int(rootMoves));
}

// From the fourth iteration on, when a root move takes a while.
void ShowRootMoveInHand(int16_t index, int16_t count, const MoveEntry &move, int16_t iteration) {
  if (iteration < 4) return;
  EraseTextAt(CurrentMoveSpot, CurrentMoveText);
  if (SearchDisplay) {
    char name[5];
    MoveName(move, name);
    snprintf(CurrentMoveText, sizeof CurrentMoveText, "%d/%d %s", int(index), int(count), name);
    DrawTextAt(CurrentMoveSpot, ColourBlue, CurrentMoveText);
  }
  SetTextStyle(DefaultFont, HorizDir, 2);
}

void ShowNewBest(const RootLine &line, int16_t iteration, int16_t score) {
  if (!SearchDisplay) return;
  EraseTextAt(ScoreTextSpot, ScoreText);
  EraseTextAt(LineTextSpot, LineText);
  char name[5];
  MoveName(line.move[0], name);
  snprintf(LineText, sizeof LineText, "%s %d", name, int(iteration));
  FormatRootScore(score, ScoreText, sizeof ScoreText);
  DrawTextAt(ScoreTextSpot, ColourBlue, ScoreText);
  DrawTextAt(LineTextSpot, ColourBlue, LineText);
}

void FinishSearchTexts(const SearchResult &result) {
  EraseTextAt(LineTextSpot, LineText);
  EraseTextAt(BookTextSpot, BookText);
  EraseTextAt(ScoreTextSpot, ScoreText);
  MoveName(result.move, LineText);
  EraseTextAt(NodeTextSpot, NodeText);
  snprintf(NodeText, sizeof NodeText, "%lld nodes", (long long)result.nodes);
  if (SearchDisplay) DrawTextAt(NodeTextSpot, ColourBlue, NodeText);
  // A reply exists only for a move that the search below the root has valued.
  ReplyText[0] = 0;
  if (result.reply.fromFile != 0) MoveName(result.reply, ReplyText);
  if (SearchDisplay) {
    // With the display on, the line shows the reply the computer expects.
    if (result.lastReplies > 0 && ReplyText[0] != 0) snprintf(LineText, sizeof LineText, "..%s", ReplyText);
    DrawTextAt(LineTextSpot, ColourBlue, LineText);
  }
  FormatFinalScore(result.score, ScoreText, sizeof ScoreText);
  if (SearchDisplay) DrawTextAt(ScoreTextSpot, ColourBlue, ScoreText);
  EraseTextAt(CurrentMoveSpot, CurrentMoveText);
  SetTextStyle(DefaultFont, HorizDir, 2);
}

void EraseNodeText() { EraseTextAt(NodeTextSpot, NodeText); }

void DrawSearchTexts(int colour) {
  DrawTextAt(ScoreTextSpot, colour, ScoreText);
  DrawTextAt(LineTextSpot, colour, LineText);
}

// "book" stands in ScoreText while the game follows the book.
void ShowBookMove(const MoveEntry &move) {
  MoveName(move, BookText);
  if (SearchDisplay) DrawTextAt(ScoreTextSpot, ColourBlue, ScoreText);
}
