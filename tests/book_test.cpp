// The opening book: the built-in repertoire's figures and legality, the shuffle, the
// lookup where the last match wins, and the move history's limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/chess_helpers.h"

namespace {

// The castling and promotion flags stay set once any move of the line has set them; `failure` is
// filled only when `legal` is false.
struct LineFacts {
  bool legal = true;
  std::string failure;
  bool enPassant = false, promotion = false;
  bool whiteShort = false, whiteLong = false, blackShort = false, blackLong = false;
};

// Plays a line from the start position with the project's own generator and game-level
// moves, and notes the special moves it contains.
LineFacts PlayLine(const char *line) {
  LineFacts facts;
  StartNewGame();
  // The comparison after the loop needs a history that holds this line's moves alone, because each
  // applied move appends to it.
  MoveHistory[0] = 0;
  for (size_t i = 0; i + 4 <= strlen(line); i += 4) {
    const std::string move(line + i, 4);
    const MoveEntry squares = MoveFromText(move.c_str());
    const int ff = squares.fromFile, fr = squares.fromRank, tf = squares.toFile, tr = squares.toRank;
    // The move applied in the previous step may have moved a king, so the kings are located before
    // each generation.
    LocateKings();
    GenerateMoves(sideToMove, 1);
    // Index 0 means the move is not in the table just generated for ply 1. The failure text then
    // ends with the illegal move: for the third move i is 8 and the first 12 characters are kept.
    // This return skips the history comparison.
    if (IndexInTable(1, move.c_str()) == 0) {
      facts.legal = false;
      facts.failure = std::string(line, i + 4);
      return facts;
    }
    // Read before the move is applied, which empties the from-square; the sign, positive for
    // White, is used again for the castling flags.
    const PieceCode p = board(ff, fr);
    if ((p == Pawn && tr == 8) || (p == -Pawn && tr == 1)) facts.promotion = true;
    const AppliedMove applied = ApplyGameMove(ff, fr, tf, tr, Queen);
    facts.enPassant |= applied.enPassant;
    if (applied.castling) {
      // A king that castles short goes to a higher file, as e1g1 from 5 to 7; castling long goes
      // to a lower one, as e1c1 from 5 to 3.
      if (p > 0)
        (tf > ff ? facts.whiteShort : facts.whiteLong) = true;
      else
        (tf > ff ? facts.blackShort : facts.blackLong) = true;
    }
  }
  // The game-level move also extends the history, exactly as the book wrote it.
  EXPECT_STREQ(MoveHistory, std::string(line).substr(0, HistoryLimit).c_str());
  return facts;
}

// Reads BookLines, not OpeningBook, so shuffles and overwritten entries in other tests cannot
// change these figures.
TEST(BookTable, EveryLineIsLegalAndTheRepertoireHasItsFigures) {
  std::map<int, int> lengths;
  std::map<std::string, int> firstMoves;
  int openGames = 0, enPassantLines = 0;
  bool whiteShort = false, whiteLong = false, blackShort = false, blackLong = false;
  std::set<std::string> distinct;
  for (int i = 1; i <= BookSize; i++) {
    const char *line = BookLines[i];
    ASSERT_NE(line, nullptr) << "entry " << i;
    const size_t n = strlen(line);
    // Four characters a move, so a line has 2 to 26 moves of one side, ending with a whole move.
    EXPECT_TRUE(n % 4 == 0 && n >= 8 && n <= 104) << "entry " << i << " has " << n << " characters";
    lengths[int(n)]++;
    firstMoves[std::string(line, 4)]++;
    if (strncmp(line, "e2e4e7e5", 8) == 0) openGames++;
    distinct.insert(line);
    const LineFacts facts = PlayLine(line);
    EXPECT_TRUE(facts.legal) << "entry " << i << " is illegal at " << facts.failure;
    EXPECT_FALSE(facts.promotion) << "entry " << i;
    enPassantLines += facts.enPassant;
    whiteShort |= facts.whiteShort, whiteLong |= facts.whiteLong;
    blackShort |= facts.blackShort, blackLong |= facts.blackLong;
  }
  EXPECT_EQ(distinct.size(), size_t(BookSize));
  // The counts here and those by first move each add up to 308, so a line added, removed or
  // altered in length has to be entered here too.
  const std::map<int, int> wantLengths = {{8, 1},   {16, 2}, {24, 9},  {28, 3},   {32, 7},   {36, 5},
                                          {40, 11}, {44, 4}, {48, 4},  {52, 2},   {56, 7},   {60, 5},
                                          {64, 13}, {68, 6}, {72, 9},  {76, 14},  {80, 16},  {84, 8},
                                          {88, 20}, {92, 8}, {96, 17}, {100, 14}, {104, 123}};
  EXPECT_EQ(lengths, wantLengths);
  const std::map<std::string, int> wantFirst = {{"e2e4", 166}, {"d2d4", 101}, {"c2c4", 17}, {"g1f3", 13},
                                                {"f2f4", 7},   {"b2b3", 2},   {"c2c3", 1},  {"e2e3", 1}};
  EXPECT_EQ(firstMoves, wantFirst);
  EXPECT_EQ(openGames, 86);
  EXPECT_EQ(enPassantLines, 4);
  EXPECT_TRUE(whiteShort && whiteLong && blackShort && blackLong);

  // Counts the lines that a longer line continues, each once however many continue it.
  int beginnings = 0, afterNapoleon = 0;
  for (int i = 1; i <= BookSize; i++) {
    bool isBeginning = false;
    for (int j = 1; j <= BookSize; j++)
      if (j != i && strlen(BookLines[j]) > strlen(BookLines[i]) &&
          strncmp(BookLines[j], BookLines[i], strlen(BookLines[i])) == 0)
        isBeginning = true;
    beginnings += isBeginning;
    // The lookup test relies on this single line: with two continuations the answer after d1f3
    // could depend on the shuffle.
    if (strncmp(BookLines[i], "e2e4e7e5d1f3", 12) == 0) afterNapoleon++;
  }
  EXPECT_EQ(beginnings, 2);
  EXPECT_EQ(afterNapoleon, 1);
}

// Other tests depend on these entries: the computer's turn tests take 1 and 272 by number, and the
// lookup test expects the replies of 285 and 287.
TEST(BookTable, TheFixedEntriesStandAtTheirNumbers) {
  const std::vector<std::pair<int, const char *>> fixed = {
      {1, "e2e4g8f6e4e5f6d5d2d4d7d6c2c4d5b6e5d6c7d6g1f3g7g6f1e2f8g7e1g1e8g8h2h3b8c6b1c3c8f5c1e3d6d5c4c5b6c4e2c4d5c4"},
      {121, "d2d4d7d5e2e4d5e4b1c3e7e5c1e3e5d4d1d4d8d4e3d4b8c6f1b5c8d7e1c1e8c8"},
      {272, "e2e4e7e5b1c3g8f6f2f4d7d5f4e5f6e4g1f3f8e7d2d4e8g8f1d3f7f5e5f6e7f6e1g1b8c6c3e4d5e4d3e4c6d4"},
      {285, "e2e4e7e5d1f3d8f6"},
      {287, "e2e3e7e6"},
      {308, "e2e4e7e5g1f3b8c6f1c4g8f6d2d3f8e7b1c3d7d6"},
  };
  for (const auto &[entry, line] : fixed) EXPECT_STREQ(BookLines[entry], line) << "entry " << entry;
}

struct Found {
  bool found;
  std::string move;
};

// The move stays empty when nothing is found, since the squares are then not turned into text.
Found Look(const char *history) {
  int8_t ff = 0, fr = 0, tf = 0, tr = 0;
  const bool found = FindBookMove(history, ff, fr, tf, tr);
  char text[5] = "";
  if (found) CoordinateMove(ff, fr, tf, tr, text);
  return {found, text};
}

TEST(BookLookup, OnlyLinesThatContinueTheHistoryAnswerWhateverTheShuffle) {
  for (uint64_t seed : {1u, 2u, 3u, 77u}) {
    RandomSeed(seed);
    FillBook();
    ShuffleBook();
    EXPECT_EQ(Look("e2e4e7e5d1f3").move, "d8f6");
    EXPECT_EQ(Look("e2e3").move, "e7e6");
    EXPECT_FALSE(Look("e2e3e7e6").found) << "a line equal to the history does not match";
    EXPECT_FALSE(Look("a2a3a7a6").found);
    // This history runs past the end of the only line that begins with its first six plies.
    EXPECT_FALSE(Look("e2e4e7e5d1f3d8f6f1c4f8c5g1e2g8e7").found);
    EXPECT_TRUE(Look("").found) << "an empty history matches every line";
  }
}

TEST(BookLookup, TheHighestNumberedMatchWins) {
  // Emptying the table leaves only the four lines below to match. It stays that way afterwards, so
  // a test that needs the repertoire calls FillBook first.
  for (int i = 1; i <= BookSize; i++) OpeningBook[i][0] = 0;
  strcpy(OpeningBook[5], "e2e4e7e5g1f3");
  strcpy(OpeningBook[200], "e2e4c7c5");
  strcpy(OpeningBook[150], "e2e4e7e6d2d4");
  strcpy(OpeningBook[308], "d2d4d7d5");
  // Entries 5, 150 and 200 all continue e2e4, and 200 answers although 150 was written after it.
  // With an empty history 308 matches too and wins.
  EXPECT_EQ(Look("e2e4").move, "c7c5");
  EXPECT_EQ(Look("").move, "d2d4");
  EXPECT_EQ(Look("e2e4e7e5").move, "g1f3");
  EXPECT_FALSE(Look("e2e4c7c5").found);
}

TEST(BookShuffle, KeepsTheSameLinesInAnotherOrder) {
  RandomSeed(12345);
  FillBook();
  ShuffleBook();
  std::vector<std::string> shuffled, original;
  int moved = 0;
  for (int i = 1; i <= BookSize; i++) {
    shuffled.push_back(OpeningBook[i]);
    original.push_back(BookLines[i]);
    // The lines are distinct, so a difference here means that another line stands at this number.
    moved += strcmp(OpeningBook[i], BookLines[i]) != 0;
  }
  EXPECT_GT(moved, BookSize / 2);
  std::sort(shuffled.begin(), shuffled.end());
  std::sort(original.begin(), original.end());
  // Equal sorted lists show that the shuffle neither lost nor doubled a line.
  EXPECT_EQ(shuffled, original);
}

TEST(MoveHistory, StopsGrowingAt252Characters) {
  MoveHistory[0] = 0;
  // 70 moves would take 280 characters; the history is full after 63, at 252.
  for (int i = 0; i < 70; i++) AppendToHistory("g1f3");
  EXPECT_EQ(strlen(MoveHistory), size_t(HistoryLimit));
  AppendToHistory("e2e4");
  EXPECT_EQ(strlen(MoveHistory), size_t(HistoryLimit));
  // The last four characters are still a whole g1f3, so the e2e4 that came too late was dropped
  // and overwrote nothing.
  EXPECT_EQ(std::string(MoveHistory).substr(248), "g1f3");
}

}  // namespace
