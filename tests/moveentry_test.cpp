// The human's move entry by scripted keys: choosing the two squares, the refusal, the
// move applied and drawn in its order, recorded and listed, the promotion prompt, and
// the keys that end an entry without acting as commands.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/chess_helpers.h"
#include "tests/game_fixture.h"
#include "tests/square_log.h"

namespace {

Square SquareOf(const char *name) { return Square{int8_t(name[0] - 'a' + 1), int8_t(name[1] - '0')}; }
std::string NameOf(Square square) { return {char('a' + square.file - 1), char('0' + square.rank)}; }

// The board field of the position's FEN.
std::string BoardField() {
  char fen[128];
  WriteFen(fen, sizeof fen);
  return std::string(fen, strcspn(fen, " "));
}

void DrawAllSquares() {
  for (int file = 1; file <= 8; file++)
    for (int rank = 1; rank <= 8; rank++) DrawSquare(file, rank, board(file, rank));
}

int CellColour(Cell cell) { return (cell.column + cell.row) % 2 ? darkSquareColour : lightSquareColour; }

// Cells that show a cursor frame or a from-square marker: white on the three outlines
// next to the grid lines, where no figure reaches, or light red on the six.
std::vector<std::string> CellsWithFrames() {
  std::vector<std::string> cells;
  for (int column = 1; column <= 8; column++)
    for (int row = 1; row <= 8; row++)
      for (int inset = 1; inset <= 6; inset++) {
        const std::set<int> colours = RingColours(Cell{int16_t(column), int16_t(row)}, inset);
        if ((inset <= 3 && colours.count(ColourWhite)) || colours.count(ColourLightRed)) {
          cells.push_back(std::to_string(column) + "," + std::to_string(row));
          break;
        }
      }
  return cells;
}

class MoveEntry : public GameOnScreen {
 protected:
  // A game set up in `fen` (nullptr: the start position), drawn, the cursor frame on
  // `start` as the main loop leaves it before it reads a key.
  static void SetUpEntry(const char *fen, bool turned, const char *start) {
    StartGame();
    whiteAtBottom = !turned;
    if (fen) LoadPosition(fen);
    DrawAllSquares();
    const Square square = SquareOf(start);
    PlaceCursorOn(square.file, square.rank);
    DrawCursor();
    SquaresDrawn.clear();
  }

  // The main loop hands over with the key it read in commandKey.
  static void RunEntry(const std::vector<uint8_t> &keys) {
    commandKey = keys.front();
    PushKeys(std::vector<uint8_t>(keys.begin() + 1, keys.end()));
    EnterPlayerMove();
    EXPECT_EQ(HeadlessPendingKeys(), 0);
  }
};

struct EntryCase {
  const char *what;
  const char *fen;                 // nullptr: the start position
  bool turned;                     // Black at the bottom of the screen
  const char *start;               // the square under the cursor when the entry starts
  std::vector<uint8_t> keys;       // the first one started the entry
  const char *text;                // the move's record text; nullptr: refused
  std::vector<std::string> drawn;  // the squares drawn, in order
  const char *boardAfter;          // nullptr: unchanged
  const char *cursorAfter;
  uint8_t keyAfter;  // commandKey afterwards
  uint8_t epFileAfter;
};

constexpr uint8_t Up = KeyUp, Down = KeyDown, Left = KeyLeft, Right = KeyRight, Enter = KeyEnter;
constexpr const char *AfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR";

// clang-format off
const EntryCase EntryCases[] = {
    {"Enter, Enter on one square is refused, the cursor back at its start", nullptr, false, "e1",
     {Up, Enter, Enter}, nullptr, {"e2P"}, nullptr, "e1", Enter, NoEpFile},
    {"Enter, up, up, Enter plays a double step", nullptr, false, "e2", {Enter, Up, Up, Enter},
     "  1.  e2-e4", {"e2", "e4P"}, AfterE4, "e4", Enter, 5},
    {"an illegal destination is refused", nullptr, false, "e2", {Enter, Up, Up, Up, Enter}, nullptr, {"e2P"},
     nullptr, "e2", Enter, NoEpFile},
    {"Esc while choosing the from-square cancels", nullptr, false, "e1", {Up, KeyEsc}, nullptr, {"e2P"},
     nullptr, "e1", 'z', NoEpFile},
    {"F1 while choosing the from-square cancels", nullptr, false, "e1", {Up, 0, KeyF1}, nullptr, {"e2P"},
     nullptr, "e1", 'z', NoEpFile},
    {"a letter on a legal destination makes the move", nullptr, false, "g1", {Enter, Up, Up, Left, 'a'},
     "  1. Ng1-f3", {"g1", "f3N"}, "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R", "f3", 'z', NoEpFile},
    {"F1 on a legal destination makes the move", nullptr, false, "e2", {Enter, Up, 0, KeyF1}, "  1.  e2-e3",
     {"e2", "e3P"}, "rnbqkbnr/pppppppp/8/8/8/4P3/PPPP1PPP/RNBQKBNR", "e3", 'z', NoEpFile},
    {"extended cursor keys and their letters", nullptr, false, "e2", {Enter, 0, Up, 'H', Enter}, "  1.  e2-e4",
     {"e2", "e4P"}, AfterE4, "e4", Enter, 5},
    {"the cursor stops at the bottom and left edges", "7k/8/8/8/8/8/8/K7 w - - 0 1", false, "a1",
     {Down, Left, Down, Left, Enter, Up, Right, Enter}, "  1. Ka1-b2", {"a1", "b2K"}, "7k/8/8/8/8/8/1K6/8", "b2",
     Enter, NoEpFile},
    {"the cursor stops at the top and right edges", "7k/8/8/8/8/8/8/K7 b - - 0 1", false, "h8",
     {Up, Right, Up, Right, Enter, Down, Left, Enter}, "     Kh8-g7", {"h8", "g7k"}, "8/6k1/8/8/8/8/8/K7", "g7",
     Enter, NoEpFile},
    {"turned, up moves up the screen, towards White's first rank",
     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", true, "e7", {Enter, Up, Up, Enter},
     "      e7-e5", {"e7", "e5p"}, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR", "e5", Enter, 5},
    {"turned, down moves White's pawn forward", nullptr, true, "e2", {Enter, Down, Down, Enter}, "  1.  e2-e4",
     {"e2", "e4P"}, AfterE4, "e4", Enter, 5},
    {"turned, the cursor stops at the edges", "7k/8/8/8/8/8/8/K7 w - - 0 1", true, "a1",
     {Up, Right, Enter, Down, Left, Enter}, "  1. Ka1-b2", {"a1", "b2K"}, "7k/8/8/8/8/8/1K6/8", "b2", Enter,
     NoEpFile},
    {"a capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", false, "e4", {Enter, Up, Left, Enter}, "  1.  e4xd5",
     {"e4", "d5P"}, "4k3/8/8/3P4/8/8/8/4K3", "d5", Enter, NoEpFile},
    {"en passant takes the pawn beside the destination first", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", false, "e5",
     {Enter, Up, Left, Enter}, "  2.  e5xd6", {"d5", "e5", "d6P"}, "4k3/8/3P4/8/8/8/8/4K3", "d6", Enter, NoEpFile},
    {"short castling draws h1 and f1 before e1 and g1", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1",
     false, "e1", {Enter, Right, Right, Enter},
     "  1. Ke1-g1", {"h1", "f1R", "e1", "g1K"}, "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R4RK1", "g1", Enter, NoEpFile},
    {"Black's long castling draws a8 and d8 first", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b KQkq - 0 1", false,
     "e8", {Enter, Left, Left, Enter}, "     Ke8-c8", {"a8", "d8r", "e8", "c8k"},
     "2kr3r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R", "c8", Enter, NoEpFile},
    {"promotion with n: a knight, the pawn's move recorded", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", false, "b7",
     {Enter, Up, Enter, 'n'}, "  1.  b7-b8", {"b7", "b8N"}, "1N2k3/8/8/8/8/8/8/4K3", "b8", Enter, NoEpFile},
    {"the prompt ignores other keys", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", false, "b7",
     {Enter, Up, Enter, 'x', KeyEsc, 0, Up, 'K', 'z', 'R'}, "  1.  b7-b8", {"b7", "b8R"}, "1R2k3/8/8/8/8/8/8/4K3",
     "b8", Enter, NoEpFile},
    {"Black promotes on the first rank", "4k3/8/8/8/8/8/1p6/4K3 b - - 0 1", false, "b2", {Enter, Down, Enter, 'B'},
     "      b2-b1", {"b2", "b1b"}, "4k3/8/8/8/8/8/8/1b2K3", "b1", Enter, NoEpFile},
    {"a side without moves has nothing legal", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", false, "h8", {Enter, Left, Enter},
     nullptr, {"h8k"}, nullptr, "h8", Enter, NoEpFile},
};
// clang-format on

TEST_F(MoveEntry, ScriptedEntries) {
  for (const EntryCase &c : EntryCases) {
    SCOPED_TRACE(c.what);
    SetUpEntry(c.fen, c.turned, c.start);
    const std::string boardBefore = BoardField();
    const Side sideBefore = sideToMove;
    const int16_t pliesBefore = plyCount;
    RunEntry(c.keys);
    EXPECT_EQ(SquaresDrawn, c.drawn);
    EXPECT_EQ(BoardField(), c.boardAfter ? c.boardAfter : boardBefore);
    EXPECT_EQ(NameOf(SquareUnderCursor()), c.cursorAfter);
    EXPECT_EQ(commandKey, c.keyAfter);
    EXPECT_EQ(EpFile[1], c.epFileAfter);
    EXPECT_TRUE(CellsWithFrames().empty()) << testing::PrintToString(CellsWithFrames());
    const std::string text = c.text ? c.text : "";
    const bool blackMoved = c.text && strncmp(c.text, "    ", 4) == 0;
    EXPECT_EQ(ReadRecord(), Header + text + (blackMoved ? "\r\n" : ""));
    EXPECT_STREQ(MoveList[MoveListLines], c.text ? c.text : " ");
    EXPECT_EQ(MoveHistory, c.text ? text.substr(6, 2) + text.substr(9, 2) : "");
    EXPECT_EQ(sideToMove, c.text ? Side(!sideBefore) : sideBefore);
    EXPECT_EQ(plyCount, pliesBefore + (c.text ? 1 : 0));
  }
}

TEST_F(MoveEntry, TheCursorAndTheMarkerShowWhileChoosing) {
  SetUpEntry(nullptr, false, "e1");
  const Cell e1 = CellOfSquare(5, 1), e2 = CellOfSquare(5, 2);
  bool choosingTo = false;
  KeyCheckpoint = [&] {
    for (int inset = 1; inset <= 3; inset++) {
      EXPECT_EQ(RingColours(e1, inset), std::set<int>{CellColour(e1)}) << "the cursor left e1";
      EXPECT_EQ(RingColours(e2, inset), std::set<int>{ColourWhite}) << "the cursor is on e2";
    }
    for (int inset = 4; inset <= 6; inset++) EXPECT_FALSE(RingColours(e2, inset).count(ColourLightRed));
    PushKeys({Enter});
    KeyCheckpoint = [&] {
      choosingTo = true;
      for (int inset = 1; inset <= 3; inset++) EXPECT_EQ(RingColours(e2, inset), std::set<int>{ColourWhite});
      for (int inset = 4; inset <= 6; inset++)
        EXPECT_EQ(RingColours(e2, inset), std::set<int>{ColourLightRed}) << "the from-square marker";
      PushKeys({Up, Up, Enter});
    };
  };
  RunEntry({Up});
  EXPECT_TRUE(choosingTo);
  EXPECT_EQ(ReadRecord(), Header + "  1.  e2-e4");
}

// The light red pixels of a cell.
std::set<std::pair<int, int>> LightRedPixels(Cell cell) {
  std::set<std::pair<int, int>> pixels;
  for (int y = CellBottom(cell) - 49; y < CellBottom(cell); y++)
    for (int x = CellRight(cell) - 49; x < CellRight(cell); x++)
      if (GetPixel(x, y) == ColourLightRed) pixels.insert({x, y});
  return pixels;
}

// "Q/R/" and "B/N?" in size 1 at (X0 - 42, Y0 - 40) and (X0 - 42, Y0 - 25) of the cell, drawn
// on a cleared screen that is put back afterwards.
std::set<std::pair<int, int>> ExpectedPrompt(Cell cell) {
  static uint8_t saved[ScreenHeight][ScreenWidth];
  memcpy(saved, Framebuffer, sizeof saved);
  ClearFramebuffer();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(ColourLightRed);
  OutTextXY(CellRight(cell) - 42, CellBottom(cell) - 40, "Q/R/");
  OutTextXY(CellRight(cell) - 42, CellBottom(cell) - 25, "B/N?");
  SetTextStyle(DefaultFont, HorizDir, 2);
  std::set<std::pair<int, int>> pixels = LightRedPixels(cell);
  memcpy(Framebuffer, saved, sizeof saved);
  return pixels;
}

TEST_F(MoveEntry, ThePromotionPromptComesBeforeAnySquareIsRedrawn) {
  for (bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned" : "White at the bottom");
    SetUpEntry("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", turned, "b7");
    const Cell b8 = CellOfSquare(2, 8);
    bool asked = false;
    KeyCheckpoint = [&] {
      asked = true;
      EXPECT_TRUE(SquaresDrawn.empty()) << testing::PrintToString(SquaresDrawn);
      EXPECT_EQ(LightRedPixels(b8), ExpectedPrompt(b8));
      EXPECT_FALSE(LightRedPixels(b8).empty());
      PushKeys({'q'});
    };
    RunEntry({Enter, turned ? Down : Up, Enter});
    EXPECT_TRUE(asked);
    EXPECT_EQ(board(2, 8), Queen);
    EXPECT_TRUE(LightRedPixels(b8).empty()) << "the redrawn square covers the prompt";
  }
}

// How many pixel rows "M" covers when drawn now (after setting size `size`, unless 0).
int TextHeight(int size) {
  if (size != 0) SetTextStyle(DefaultFont, HorizDir, size);
  ClearFramebuffer();
  SetColor(ColourWhite);
  OutTextXY(0, 0, "M");
  int rows = 0;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++)
      if (GetPixel(x, y) == ColourWhite) {
        rows = y + 1;
        break;
      }
  return rows;
}

TEST_F(MoveEntry, ChoosePromotionTakesEitherCaseAndRestoresTheTextSize) {
  struct PromotionCase {
    std::vector<uint8_t> keys;
    int piece;
  };
  const PromotionCase cases[] = {
      {{'q'}, Queen},  {{'Q'}, Queen},  {{'r'}, Rook},
      {{'R'}, Rook},   {{'b'}, Bishop}, {{'B'}, Bishop},
      {{'n'}, Knight}, {{'N'}, Knight}, {{13, 27, 0, 59, 'k', 'p', ' ', 'n'}, Knight},  // every other key is ignored
  };
  PlaceCursorOn(1, 8);
  const int small = TextHeight(1);
  ASSERT_GT(TextHeight(2), small);
  for (const PromotionCase &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    PushKeys(c.keys);
    SetTextStyle(DefaultFont, HorizDir, 1);  // so that a size left alone shows
    EXPECT_EQ(ChoosePromotion(), c.piece);
    EXPECT_EQ(HeadlessPendingKeys(), 0);
    const int heightLeft = TextHeight(0);
    EXPECT_EQ(heightLeft, TextHeight(2)) << "the resting size 2";
  }
}

TEST_F(MoveEntry, ClosingTheWindowAtThePromptEndsTheProgram) {
  SetUpEntry("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", false, "b7");
  EXPECT_EXIT(
      {
        SetCloseHandler(EndOnWindowClose);
        RunEntry({Enter, Up, Enter});  // then no key: the window is closed at the prompt
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadRecord(), Header + Trailer);
}

// ---------------------------------------------------------------- clicks and taps

// One input of a script: a press or a release on a square's cell (or off the board), or a key.
struct Input {
  uint8_t code;        // KeyPointerDown, KeyPointerUp, or 0 for a key
  const char *square;  // the cell of the press or release; "off": a point beside the board
  uint8_t key;
};
Input Press(const char *square) { return {KeyPointerDown, square, 0}; }
Input Release(const char *square) { return {KeyPointerUp, square, 0}; }
Input Key(uint8_t key) { return {0, nullptr, key}; }

// The middle of the cell that shows the square now, or a point left of the board.
void PushInput(const Input &input) {
  if (input.code == 0) return PushKeys({input.key});
  if (strcmp(input.square, "off") == 0) return HeadlessPushPointer(input.code, 60, 300);
  const Square square = SquareOf(input.square);
  const Cell cell = CellOfSquare(square.file, square.rank);
  HeadlessPushPointer(input.code, CellRight(cell) - 25, CellBottom(cell) - 25);
}

// What the main loop does with its first input: a press or a release goes to the entry by
// pointer, Enter or a cursor key to the entry itself.
void ActOnFirstInput() {
  commandKey = ReadKey();
  if (commandKey == KeyExtended) commandKey = ReadKey();
  if (IsPointerKey(commandKey))
    EnterMoveByPointer();
  else if (commandKey == Enter || commandKey == Up)
    EnterPlayerMove();
}

struct PointerCase {
  const char *what;
  const char *fen;  // nullptr: the start position
  bool turned;
  const char *start;
  std::vector<Input> inputs;
  const char *text;  // nullptr: no move
  std::vector<std::string> drawn;
  const char *cursorAfter;
  int pendingAfter;  // key bytes left for the main loop (a last release)
};

// clang-format off
const PointerCase PointerCases[] = {
    {"tap e2, tap e4", nullptr, false, "a1", {Press("e2"), Release("e2"), Press("e4")}, "  1.  e2-e4",
     {"e2", "e4P"}, "e4", 0},
    {"the same taps on the turned board", nullptr, true, "a1", {Press("e2"), Release("e2"), Press("e4")},
     "  1.  e2-e4", {"e2", "e4P"}, "e4", 0},
    {"a drag from g1 to f3", nullptr, false, "a1", {Press("g1"), Release("f3")}, "  1. Ng1-f3", {"g1", "f3N"},
     "f3", 0},
    {"a drag on the turned board", nullptr, true, "h8", {Press("g1"), Release("f3")}, "  1. Ng1-f3",
     {"g1", "f3N"}, "f3", 0},
    {"a drag back to its own cell chooses nothing; the next tap does", nullptr, false, "a1",
     {Press("d2"), Release("d2"), Press("d4"), Release("d4")}, "  1.  d2-d4", {"d2", "d4P"}, "d4", 2},
    {"an illegal to-square is refused, the cursor back on the from-square", nullptr, false, "a1",
     {Press("e2"), Press("e5")}, nullptr, {"e2P"}, "e2", 0},
    {"a second tap on the from-square takes the choice back", nullptr, false, "a1",
     {Press("e2"), Release("e2"), Press("e2")}, nullptr, {"e2P"}, "e2", 0},
    {"a first tap on an empty square chooses nothing", nullptr, false, "a1", {Press("e4")}, nullptr, {}, "a1", 0},
    {"a first tap on the other side's piece chooses nothing", nullptr, false, "a1", {Press("e7")}, nullptr, {},
     "a1", 0},
    {"Black's pieces are the ones to tap when Black moves",
     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", false, "e4", {Press("e7"), Press("e5")},
     "      e7-e5", {"e7", "e5p"}, "e5", 0},
    {"a release without its press chooses nothing", nullptr, false, "a1", {Release("e4")}, nullptr, {}, "a1", 0},
    {"taps beside the board choose nothing", nullptr, false, "a1", {Press("e2"), Press("off"), Release("off"),
     Press("e4")}, "  1.  e2-e4", {"e2", "e4P"}, "e4", 0},
    {"cursor keys, then a tap on the from-square and one on the to-square", nullptr, false, "a1",
     {Key(Up), Key(Up), Press("b3"), Press("e2"), Release("e2"), Press("e3")}, "  1.  e2-e3", {"e2", "e3P"},
     "e3", 0},
    {"Enter on g1, then a tap on f3", nullptr, false, "g1", {Key(Enter), Press("f3")}, "  1. Ng1-f3",
     {"g1", "f3N"}, "f3", 0},
    {"a tap on e2, then the cursor keys and Enter", nullptr, false, "a1",
     {Press("e2"), Release("e2"), Key(Up), Key(Up), Key(Enter)}, "  1.  e2-e4", {"e2", "e4P"}, "e4", 0},
    {"a tap, then Esc: the choice ends on the from-square", nullptr, false, "a1", {Press("e2"), Key(KeyEsc)},
     nullptr, {"e2P"}, "e2", 0},
    {"a promotion by taps asks for its piece; taps there are ignored", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", false,
     "a1", {Press("b7"), Press("b8"), Release("b8"), Press("a8"), Key('n')}, "  1.  b7-b8", {"b7", "b8N"}, "b8",
     0},
};
// clang-format on

TEST_F(MoveEntry, ClicksAndTaps) {
  for (const PointerCase &c : PointerCases) {
    SCOPED_TRACE(c.what);
    SetUpEntry(c.fen, c.turned, c.start);
    for (const Input &input : c.inputs) PushInput(input);
    ActOnFirstInput();
    EXPECT_EQ(HeadlessPendingKeys(), c.pendingAfter);
    EXPECT_EQ(SquaresDrawn, c.drawn);
    EXPECT_EQ(NameOf(SquareUnderCursor()), c.cursorAfter);
    EXPECT_TRUE(CellsWithFrames().size() <= 1) << "at most the cursor: " << testing::PrintToString(CellsWithFrames());
    const std::string text = c.text ? c.text : "";
    const bool blackMoved = c.text && strncmp(c.text, "    ", 4) == 0;
    EXPECT_EQ(ReadRecord(), Header + text + (blackMoved ? "\r\n" : ""));
    EXPECT_FALSE(HeadlessPromotionKeysOffered());
    EXPECT_EQ(pressedCell.column, 0) << "no press waits for its release after an entry";
  }
}

// A tap shows what the cursor and Enter show: the cursor frame on the tapped square with
// the from-square marker inside it, and only there.
TEST_F(MoveEntry, ATapSetsTheCursorAndTheMarkerOnItsSquare) {
  for (const bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned" : "White at the bottom");
    SetUpEntry(nullptr, turned, "a1");
    const Cell e2 = CellOfSquare(5, 2);
    bool checked = false;
    KeyCheckpoint = [&] {
      checked = true;
      EXPECT_EQ(CellsWithFrames(), std::vector<std::string>{std::to_string(e2.column) + "," + std::to_string(e2.row)});
      for (int inset = 1; inset <= 3; inset++) EXPECT_EQ(RingColours(e2, inset), std::set<int>{ColourWhite});
      for (int inset = 4; inset <= 6; inset++) EXPECT_EQ(RingColours(e2, inset), std::set<int>{ColourLightRed});
      PushInput(Press("e4"));
    };
    PushInput(Press("e2"));
    ActOnFirstInput();
    EXPECT_TRUE(checked);
    EXPECT_EQ(ReadRecord(), Header + "  1.  e2-e4");
  }
}

// The page offers its piece buttons while the prompt waits, and takes them away after.
TEST_F(MoveEntry, ThePromotionKeysAreOfferedWhileThePromptWaits) {
  SetUpEntry("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", false, "b7");
  bool offered = false;
  KeyCheckpoint = [&] {
    offered = HeadlessPromotionKeysOffered();
    PushKeys({'r'});
  };
  RunEntry({Enter, Up, Enter});
  EXPECT_TRUE(offered);
  EXPECT_FALSE(HeadlessPromotionKeysOffered());
  EXPECT_EQ(board(2, 8), Rook);
}

// While the computer thinks, its search's poll takes a press and a release as it takes any
// key, so a tap then neither chooses a square nor waits to act later.
TEST_F(MoveEntry, ATapWhileTheComputerThinksIsDropped) {
  StartRun();
  int polls = 0;
  static int *pollsSeen;
  pollsSeen = &polls;
  HeadlessSetKeyHooks(nullptr, [] {
    if ((*pollsSeen)++ == 0) {
      PushInput(Press("g1"));
      PushInput(Release("g1"));
    }
  });
  bool checked = false;
  // h2-h4 leaves the book: the computer searches for its reply.
  PushKeys({Right, Right, Right, Right, Right, Right, Right, Up, Enter, Up, Up, Enter});
  KeyCheckpoint = [&] {  // after the computer's reply
    checked = true;
    EXPECT_GT(polls, 4);
    EXPECT_EQ(NameOf(SquareUnderCursor()), "h4") << "the cursor stays where the move left it";
    PushKeys({KeyEsc});
  };
  PlayGames();
  EndProgram();
  EXPECT_TRUE(checked);
  const std::string record = ReadRecord();
  EXPECT_EQ(record.substr(Header.size(), 11), "  1.  h2-h4");
  EXPECT_EQ(record.find("Ng1"), std::string::npos) << record;
}

// Through the game loops: the key that ends an entry is not taken as a command, and the
// game goes on (F3 then turns the board) until the last Esc.
TEST_F(MoveEntry, KeysThatEndAnEntryAreNoCommands) {
  const std::vector<uint8_t> scripts[] = {
      {Enter, KeyEsc, 0, KeyF3, KeyEsc},      // Esc while choosing the from-square
      {Up, 0, KeyF1, 0, KeyF3, KeyEsc},       // F1 while choosing the from-square
      {Enter, Up, KeyEsc, 0, KeyF3, KeyEsc},  // Esc on an illegal to-square (a1 to a2)
      {Enter, Up, ';', '=', KeyEsc},          // F1's character there
  };
  for (const std::vector<uint8_t> &keys : scripts) {
    SCOPED_TRACE(testing::PrintToString(keys));
    StartRun();
    PlayToTheEnd(keys);
    EXPECT_FALSE(whiteAtBottom);
    EXPECT_EQ(ReadRecord(), Header + Trailer) << "one game, no move";
    EXPECT_EQ(sideToMove, White);
  }
}

}  // namespace
