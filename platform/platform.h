// Included by every layer: platform/, engine/, display/, game/, play/, uci/, pgn/, tools/, tests/.
// The platform operations: a 640x480 screen of 16 colours with the classic drawing
// interface, a keyboard read one byte at a time, a speaker tone, the time of day and a
// random generator. The drawing itself (raster.cpp, font8x8.cpp) is shared by every
// program; the window, keyboard, sound and clock come from one backend chosen at link
// time: sdl/ for the game, headless/ for the tests, uci/platform_stdin.cpp for the
// engine protocol front end and pgn/platform_quiet.cpp for the PGN converter.
#pragma once
#include <cstdint>

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// Colour numbers of the standard 16-colour palette.
enum : int {
  ColourBlack = 0,
  ColourBlue = 1,
  ColourGreen = 2,
  ColourCyan = 3,
  ColourRed = 4,
  ColourMagenta = 5,
  ColourBrown = 6,
  ColourLightGrey = 7,
  ColourDarkGrey = 8,
  ColourLightBlue = 9,
  ColourLightGreen = 10,
  ColourLightCyan = 11,
  ColourLightRed = 12,
  ColourLightMagenta = 13,
  ColourYellow = 14,
  ColourWhite = 15
};
enum : int { DefaultFont = 0, HorizDir = 0 };
enum : int { SolidLn = 0, NormWidth = 1 };
enum : int { EmptyFill = 0, SolidFill = 1 };
enum : int { GrOk = 0, GrNotDetected = -2, GrInitFailed = -3 };  // graphics results

struct TimeOfDay {
  uint16_t hour, minute, second, hundredths;
};

// ---------------------------------------------------------------- graphics
int RegisterBGIdriver();  // the EGA/VGA driver; negative on failure
void InitGraph();         // enters the 640x480 16-colour mode; sets GraphResult
int GraphResult();        // 0 when the last graphics start succeeded
const char *GraphErrorMsg(int code);
void CloseGraph();

void SetLineStyle(int style, int thickness);
void SetBkColor(int colour);
void SetColor(int colour);
int GetColor();
void MoveTo(int x, int y);
void LineRel(int dx, int dy);               // both ends drawn; moves the current point
void Line(int x1, int y1, int x2, int y2);  // both ends drawn; current point unchanged
void Circle(int x, int y, int radius);
void SetFillStyle(int pattern, int colour);
void FloodFill(int x, int y, int borderColour);        // 4-connected, up to the border colour
void SetTextStyle(int font, int direction, int size);  // 8x8 font, cells of 8 * size pixels
void OutTextXY(int x, int y, const char *text);        // only glyph pixels are drawn
void OutText(const char *text);                        // at the current point, which advances

// The framebuffer of colour indices, row by row; drawing outside it is clipped.
extern uint8_t Framebuffer[ScreenHeight][ScreenWidth];
int GetPixel(int x, int y);  // -1 outside the screen
void PutPixel(int x, int y, int colour);
void ClearFramebuffer();             // every pixel to the background colour
uint32_t PaletteColour(int colour);  // 0xRRGGBB of a colour number in the standard palette

// ---------------------------------------------------------------- keyboard
uint8_t ReadKey();  // waits for a key; an extended key gives 0, then its scan code
bool KeyPressed();  // a key is waiting (it is not taken)

// Key codes as the program sees them: an extended key is reduced to its scan code, so the
// plain characters ';' '<' '=' '>' '?' 'H' 'K' 'M' 'P' act as F1..F5 and the cursor keys.
enum : uint8_t {
  KeyExtended = 0,
  KeyEnter = 13,
  KeyEsc = 27,
  KeySpace = 32,
  KeyF1 = 59,
  KeyF2 = 60,
  KeyF3 = 61,
  KeyF4 = 62,
  KeyF5 = 63,
  KeyF6 = 64,  // F6 and F7 act only as extended keys: '@' and 'A' do nothing
  KeyF7 = 65,
  KeyUp = 72,
  KeyLeft = 75,
  KeyRight = 77,
  KeyDown = 80
};

// ---------------------------------------------------------------- mouse and touch
// A press or a release of the mouse's button or of a finger on the screen reaches the
// program as an extended key, 0 and one of these codes, which no key gives (a plain
// character is never above 126). Its point, in screen pixels (it may lie off the screen),
// waits beside the key queue and is in pointerPoint once ReadKey has given the code; a
// poll that takes the code and drops it drops its point with it.
enum : uint8_t { KeyPointerDown = 0xF0, KeyPointerUp = 0xF1 };
struct PointerPoint {
  int16_t x, y;
};
extern PointerPoint pointerPoint;  // the point of the press or release whose code ReadKey gave last
inline bool IsPointerKey(uint8_t key) { return key == KeyPointerDown || key == KeyPointerUp; }

// ---------------------------------------------------------------- words for a screen reader
// The page's polite live region says `text` (a move, the end of a game); the window and the
// other backends have no such channel and keep it to themselves.
void Announce(const char *text);
// While `offered`, the page shows a button for each piece a pawn may become, which types
// its letter; elsewhere nothing.
void OfferPromotionKeys(bool offered);

// ---------------------------------------------------------------- the record's copy
// The record file was cut back to an earlier length (moves taken back). The page keeps a
// copy of what the game appends in the browser's storage, which it now stores anew; the
// other backends have nothing to do, as the file is all there is.
void RecordFileCut();

// ---------------------------------------------------------------- window icon
constexpr int WindowIconSize = 64;  // the window's icon: WindowIconSize x WindowIconSize pixels
// The icon the window shows, as red, green, blue and alpha bytes, row by row from the top;
// given before InitGraph. Only the game's window has one.
void SetWindowIconPixels(const uint8_t *rgba);

// ---------------------------------------------------------------- sound, clock, random
// The program's one tone is a beep: Sound, a wait of this many hundredths, NoSound. The
// page's tone also stops by itself after it, as the wait behind it may end late there.
constexpr int BeepHundredths = 15;
void Sound(int hertz);
void NoSound();
TimeOfDay GetTime();  // local time of day
// Milliseconds on a clock that only runs forward, for the waits: it never turns at midnight
// or jumps with a changed time of day, and a wait measured on it ends once its time is up
// however long each rest took (a hidden browser tab holds its timers back to a second).
// The headless backend's fake clock drives it as it drives the time of day.
int64_t MonotonicMs();
// A short rest for a caller that waits on the clock: a few milliseconds of sleep with the
// window kept alive (a close request still ends the program). The headless backend moves
// its fake clock on by one hundredth instead, so waits end there too.
void IdleBriefly();
// Set by a caller whose stack cannot be suspended: the page's backend then gives the
// browser no turn in GetTime and KeyPressed (the next call from elsewhere does). The
// other backends never yield.
extern bool YieldsHeld;
void Randomize();                // seeds the generator from the clock, once at start-up
void RandomSeed(uint64_t seed);  // a fixed seed, for tests and tools
int Random(int bound);           // uniform 0 .. bound - 1 (0 when bound < 1)

// ---------------------------------------------------------------- program end
// Called when the user closes the window, wherever the program waits. The game sets
// it to write the record's closing lines and exit with code 0.
void SetCloseHandler(void (*handler)());

// ---------------------------------------------------------------- failures
// Writes `text`, one console line or more with their line ends, on standard error. When
// standard error is no terminal, the program was started without a console (from a menu
// or a file manager), and the text is shown in a message box as well, so that the player
// sees why the game ended or never opened; it returns once the box is closed.
void ReportFailure(const char *text);
// A message box with `text` and an OK button, which returns once it is closed: SDL's in
// the window's backend, a log in the headless one (headless.h), nothing where the program
// has no screen of its own or one that shows its errors itself (the page's).
void ShowMessageBox(const char *text);

// ---------------------------------------------------------------- program start
// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so that no file the
// program opens later becomes its standard input, output or error. Called first in main.
void OpenMissingStandardStreams();
// Writes `text` and a line end on standard output, at once (the page shows it in its line
// under the board). A console that has gone away, a pipe whose reader has closed it, loses
// the line instead of ending the program with SIGPIPE.
void SayOnConsole(const char *text);
