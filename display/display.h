// Included by play/, tools/ and tests/: what is drawn on the screen.
// The screen layout and the board drawing: the grid and the captions, a square with its
// piece figure, the cursor, the computer's move frames and the from-square marker, the
// move list, the clock texts, the end-of-game notice and the analysis display of the
// search's texts. Every procedure draws what its arguments (or the display state below)
// say; play/ decides when, and hands the engine's reports to the analysis display.
#pragma once
#include <cstdint>

#include "engine/engine.h"

// ---------------------------------------------------------------- display state
extern int16_t boardLeft, boardTop;                              // the board's top-left grid corner
extern int16_t darkSquareColour, lightSquareColour;              // the colours of the squares
constexpr int16_t DefaultBoardLeft = 120, DefaultBoardTop = 40;  // the corner at start-up
constexpr int16_t DefaultDarkSquareColour = ColourDarkGrey, DefaultLightSquareColour = ColourLightGrey;
extern bool whiteAtBottom;               // White's first rank at the bottom of the screen
extern int16_t cursorColumn, cursorRow;  // cursor cell: column from the left, row from the bottom
constexpr int MoveListLines = 24;
extern char MoveList[MoveListLines + 1][256];  // [1..24] the move list, line 24 the newest

// A cell of the screen's 8x8 grid: column from the left, row from the top, both 1..8.
struct Cell {
  int16_t column, row;
};
// The square <-> screen mapping: these four are the only readers of whiteAtBottom (TurnBoard toggles it).
// The cell that shows the board square (file, rank).
Cell CellOfSquare(int file, int rank);
// The board square a cell shows: the inverse of CellOfSquare.
Square SquareInCell(Cell cell);
// The board square under the cursor: (cursorColumn, cursorRow) with White at the bottom,
// else (9 - cursorColumn, 9 - cursorRow).
Square SquareUnderCursor();
// Puts the cursor (not drawn) on the board square (file, rank).
void PlaceCursorOn(int file, int rank);
// The cursor's cell, (cursorColumn, 9 - cursorRow).
Cell CursorCell();
// The bottom-right grid corner of a cell: x = boardLeft + 50 * column, y = boardTop + 50 * row.
int CellRight(Cell cell);
int CellBottom(Cell cell);
// The cell under the screen point (x, y), the inverse of the cells' grid: a grid line
// counts with the cell to its right or below it, the board's right and bottom edges with
// the cells beside them. False off the board.
bool CellAtPoint(int x, int y, Cell &cell);

// ---------------------------------------------------------------- board
void DrawBoardGrid();  // the white outline of the 64 cells, once at start-up
void DrawMenuBar();    // the F1..F4 captions above the board
// Paints the square's cell and draws the figure of `piece` on it; a code outside
// -6..6 (and 0) leaves the square empty.
void DrawSquare(int file, int rank, PieceCode piece);
// Toggles whiteAtBottom, redraws all 64 squares from the board and mirrors the cursor so
// that it stays on its square (it is not drawn).
void TurnBoard();

// ---------------------------------------------------------------- figures
// The figure of `piece` (+-1..+-6) with its anchor at (x, y): a white piece a black
// outline round a white body, a black piece the same pixels in the exchanged colours.
// Leaves the outline colour current and the body's colour as the fill style.
void DrawFigure(PieceCode piece, int x, int y);

// The icon: the white king's figure cut out and scaled to `size` x `size` pixels onto a
// transparent square, as red, green, blue and alpha bytes row by row (`rgba` holds size *
// size * 4). The figure is drawn on the framebuffer, which is cleared afterwards, and the
// colour, fill and current point are left as the program starts with them, so this comes
// before anything is drawn. False when the figure drew nothing.
bool DrawKingIcon(int size, uint8_t *rgba);

// ---------------------------------------------------------------- frames and markers
// Three square outlines 2, 1 and 3 pixels inside the cell's grid lines, in `colour`: the
// cursor, and the frames that show the computer's move.
void DrawFrame(Cell cell, int colour);
void DrawCursor();      // the frame in white in the cursor's cell
void EraseCursor();     // the frame in the cell's own colour
void DrawFromMarker();  // light red outlines 4, 5 and 6 pixels inside the cursor's cell

// ---------------------------------------------------------------- move list
// Scrolls the list up by one line and shows `text` as the newest line, at (525, 410).
void AddMoveListLine(const char *text);
void ClearMoveList();  // erases the list; every line becomes " "

// ---------------------------------------------------------------- texts
// Where a text stands and its text size; a text is erased by drawing its last string
// again in colour 0, so every owner of a text keeps the last string it drew.
struct TextSpot {
  int16_t x, y, size;
};
// Draws `text` at `spot` in `colour` and sets the resting text size 2 again.
void DrawTextAt(const TextSpot &spot, int colour, const char *text);
inline void EraseTextAt(const TextSpot &spot, const char *text) { DrawTextAt(spot, ColourBlack, text); }

constexpr int ClockTextSize = 32;  // characters of a clock text field, its end included
constexpr TextSpot ComputerClockSpot = {0, 50, 2};
constexpr TextSpot PlayerClockSpot = {0, 400, 2};
// Erases the last text of a clock (`field`, ClockTextSize characters) at its spot, stores `text` there and draws it
// in light grey.
void ShowClockText(char *field, const TextSpot &spot, const char *text);
// The "seconds left" label under both clocks, in light grey.
void DrawClockLabels();
// " GAME" and " OVER" at (20, 220) and (20, 250) in `colour` (0 erases them).
void DrawGameOver(int colour);

// Under the board (y 441..479), where nothing else is ever drawn: the end of a game in
// words, and while the computer searches, the sign that it is thinking.
constexpr int16_t EndTextTop = 446;       // the end text's top: size 2, centred under the board
constexpr int16_t ThinkingSignTop = 466;  // the thinking sign's top: size 1, a dot and its words
// Draws `text` centred under the board in `colour` (0 erases it).
void DrawEndText(const char *text, int colour);
// The thinking sign: its words in light grey, and beside them a yellow dot, shown or
// hidden, so that it blinks.
void DrawThinkingSign(bool dotShown);
void EraseThinkingSign();

// ---------------------------------------------------------------- analysis display
// The search's texts beside the board, drawn from the engine's reports: visibly (colour 1)
// only while SearchDisplay is on, otherwise only erased.
constexpr TextSpot NodeTextSpot = {0, 250, 1};
constexpr TextSpot CurrentMoveSpot = {5, 262, 1};
constexpr TextSpot LineTextSpot = {5, 275, 2};
constexpr TextSpot ScoreTextSpot = {5, 300, 2};
constexpr TextSpot BookTextSpot = {0, 360, 2};
extern bool SearchDisplay;         // the search's texts are drawn visibly (F5)
extern char NodeText[256];         // the node count last drawn at (0, 250)
extern char LineText[256];         // the best move with its iteration, or the reply expected, at (5, 275)
extern char ScoreText[256];        // the best move's score, "book" or the final score, at (5, 300)
extern char ReplyText[256];        // the reply the last search expects
extern char CurrentMoveText[256];  // the root move in hand, at (5, 262)
extern char RootCountText[256];    // the root moves of the running search
extern char BookText[256];         // the computer's last book move, erased at (0, 360) when a search ends

// A score as pawns with two decimals ("0.35", "-1.20"); the final form shows a mate as
// "MATE!", "Mate n" or "-Mate n" with n the mating side's moves.
void FormatRootScore(int16_t score, char *out, int outSize);
void FormatFinalScore(int16_t score, char *out, int outSize);

// The engine's reports, drawn (the hooks of SearchHooks that play/ sets).
void ShowNodeCount(int32_t hundreds);  // every 25 hundreds the node text is refreshed
void StartSearchTexts(int16_t rootMoves);
void ShowRootMoveInHand(int16_t index, int16_t count, const MoveEntry &move, int16_t iteration);
void ShowNewBest(const RootLine &line, int16_t iteration, int16_t score);
void FinishSearchTexts(const SearchResult &result);
// What the game does with the texts between searches.
void EraseNodeText();
void DrawSearchTexts(int colour);          // the score and the line, in `colour` (0 erases them)
void ShowBookMove(const MoveEntry &move);  // the book move kept; "book" shown with the display on
