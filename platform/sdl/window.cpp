// The game's backend: the framebuffer shown in an SDL window, the keyboard as DOS
// key bytes, a square-wave tone, and the real time of day. There is one thread
// (plus SDL's audio callback); the window is serviced whenever the program waits
// or polls: in ReadKey, KeyPressed and GetTime.
#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/platform.h"

constexpr int TypeAheadSize = 256;
constexpr int64_t PollIntervalMicros = 5000;    // events are looked at no more often than this while polling
constexpr int64_t FrameIntervalMicros = 16000;  // about 60 frames a second at most while polling
constexpr int64_t FrameCostShare = 20;          // while polling, showing frames takes at most 1/20 of the time
constexpr int WaitSliceMillis = 500;            // ReadKey wakes this often even with no events
constexpr int IdleSliceMillis = 4;              // one rest of a wait on the clock
constexpr int ToneAmplitude = 2500;

static SDL_Window *window = nullptr;
static SDL_Renderer *renderer = nullptr;
static SDL_Texture *texture = nullptr;
static uint32_t screenPixels[ScreenHeight * ScreenWidth];
static bool redrawNeeded = false;  // the window was exposed or resized
static int graphResult = GrOk;
static char graphErrorText[256] = "";

static uint8_t typedKeys[TypeAheadSize];
static KeyQueue keyQueue = {typedKeys, TypeAheadSize, 0, 0};
static int64_t lastPollMicros = 0, lastFrameMicros = 0;
static int64_t pollFrameInterval = FrameIntervalMicros;  // longer where a frame is slow to show
static void (*closeHandler)() = nullptr;
static bool closeInProgress = false;

static uint8_t iconPixels[WindowIconSize * WindowIconSize * 4];  // red, green, blue, alpha
static bool iconGiven = false;

static SDL_AudioDeviceID audioDevice = 0;
static int audioRate = 44100;
static std::atomic<int> toneHertz{0};
static int64_t tonePhase = 0;  // touched only by the audio callback

// A steady clock read through the vDSO: cheap enough for KeyPressed, which the
// search calls constantly.
static int64_t NowMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

static void SetGraphError(int code, const char *reason) {
  graphResult = code;
  std::snprintf(graphErrorText, sizeof graphErrorText, "%s", reason && *reason ? reason : "graphics error");
}

// ---------------------------------------------------------------- showing the screen
static void PresentFrame() {
  if (!renderer) return;
  int64_t start = NowMicros();
  uint32_t palette[16];
  for (int i = 0; i < 16; i++) palette[i] = 0xFF000000u | PaletteRgb[i];
  palette[0] = 0xFF000000u | PaletteRgb[BackgroundColour & 15];
  const uint8_t *source = &Framebuffer[0][0];
  for (int i = 0; i < ScreenWidth * ScreenHeight; i++) screenPixels[i] = palette[source[i] & 15];
  SDL_UpdateTexture(texture, nullptr, screenPixels, ScreenWidth * 4);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  FramebufferDirty = false;
  redrawNeeded = false;
  lastFrameMicros = NowMicros();
  int64_t cost = lastFrameMicros - start;
  pollFrameInterval = cost * FrameCostShare > FrameIntervalMicros ? cost * FrameCostShare : FrameIntervalMicros;
}

// Whole multiples keep every pixel the same size; only a window smaller than the
// screen itself is scaled down by a fraction.
static void FitToWindow() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return;
  SDL_RenderSetIntegerScale(renderer, width >= ScreenWidth && height >= ScreenHeight ? SDL_TRUE : SDL_FALSE);
}

static void PresentIfChanged() {
  if (FramebufferDirty || redrawNeeded) PresentFrame();
}

// ---------------------------------------------------------------- events
static void QueueKey(uint8_t key) { PushKey(keyQueue, key); }

static void CloseRequested() {
  if (closeInProgress) return;
  closeInProgress = true;
  if (closeHandler) {
    closeHandler();
  } else {
    QueueKey(27);
  }
  closeInProgress = false;
}

// The left button, or a finger (SDL gives a touch as the left button too). With the
// renderer's logical size set, SDL has already turned the point into screen pixels.
static void QueuePointer(const SDL_MouseButtonEvent &button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  PushPointer(keyQueue, button.type == SDL_MOUSEBUTTONDOWN ? KeyPointerDown : KeyPointerUp, button.x, button.y);
}

static void HandleEvent(const SDL_Event &event) {
  switch (event.type) {
    case SDL_QUIT:
      CloseRequested();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) CloseRequested();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitToWindow();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        redrawNeeded = true;
      break;
    case SDL_KEYDOWN: {
      uint8_t bytes[2];
      int count = TranslateSdlKey(event.key.keysym.sym, event.key.keysym.mod, bytes);
      for (int i = 0; i < count; i++) QueueKey(bytes[i]);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      QueuePointer(event.button);
      break;
    case SDL_TEXTINPUT:
      // Printable ASCII only; other characters have no key byte in this program.
      for (const char *c = event.text.text; *c; c++)
        if (*c >= 32 && *c <= 126) QueueKey(static_cast<uint8_t>(*c));
      break;
    default:
      break;
  }
}

static void DrainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  if (TakeEndRequest()) CloseRequested();
}

// Throttled servicing for the polls, which the search makes constantly: events at
// most every 5 ms, frames at most ~60 a second and never more than a small share of
// the time, so a slow display (a software renderer) does not slow the search down.
static void ServiceWindowWhilePolling() {
  if (!window) return;
  int64_t now = NowMicros();
  if (now - lastPollMicros < PollIntervalMicros) return;
  lastPollMicros = now;
  DrainEvents();
  if (now - lastFrameMicros >= pollFrameInterval) PresentIfChanged();
}

// ---------------------------------------------------------------- sound
static void FillAudio(void *, Uint8 *stream, int length) {
  int16_t *samples = reinterpret_cast<int16_t *>(stream);
  int count = length / 2;
  int hertz = toneHertz.load(std::memory_order_relaxed);
  for (int i = 0; i < count; i++) {
    if (hertz <= 0) {
      samples[i] = 0;
      continue;
    }
    tonePhase += hertz;  // the phase runs over one second's samples per period
    if (tonePhase >= audioRate) tonePhase %= audioRate;
    samples[i] = static_cast<int16_t>(tonePhase < audioRate / 2 ? ToneAmplitude : -ToneAmplitude);
  }
}

static void OpenAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted, obtained;
  SDL_zero(wanted);
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.callback = FillAudio;
  audioDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audioDevice == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  audioRate = obtained.freq > 0 ? obtained.freq : 44100;
  SDL_PauseAudioDevice(audioDevice, 0);
}

// The system libraries behind SDL report what they do not find (no sound device, no
// Wayland socket) on the console at length; the program's own message says what matters.
// Their messages are silenced while `action` runs.
static void WithLibraryMessagesSilenced(void (*action)()) {
  fflush(stderr);
  int savedStderr = dup(2);
  int devNull = open("/dev/null", O_WRONLY);
  if (savedStderr >= 0 && devNull >= 0) dup2(devNull, 2);
  if (devNull >= 0) close(devNull);
  action();
  if (savedStderr >= 0) {
    dup2(savedStderr, 2);
    close(savedStderr);
  }
}

// No audio device only means silence.
static void OpenAudio() { WithLibraryMessagesSilenced(OpenAudioDevice); }

void Sound(int hertz) { toneHertz.store(hertz > 0 && hertz < audioRate / 2 ? hertz : 0); }
void NoSound() { toneHertz.store(0); }

// ---------------------------------------------------------------- graphics start and end
static bool IsDesktopVideoDriver(const char *name) {
  const char *desktop[] = {"x11", "wayland", "cocoa", "windows", "winrt", "uikit", "android"};
  for (const char *d : desktop)
    if (name && std::strcmp(name, d) == 0) return true;
  return false;
}

// A driver SDL fell back to by itself (offscreen, dummy, KMS/DRM on a console) would
// let the program run on with nothing visible; only a user's explicit choice allows it.
// SDL would turn only SIGINT and SIGTERM into a quit event; our own handlers take all
// three termination signals alike, from the start of graphics on (see signals.cpp).
int RegisterBGIdriver() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return graphResult = GrOk;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  CatchEndSignals();
  static int videoStarted;
  WithLibraryMessagesSilenced([] { videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO); });
  if (videoStarted != 0) {
    SetGraphError(GrNotDetected, SDL_GetError());
    return graphResult;
  }
  const char *chosen = std::getenv("SDL_VIDEODRIVER");
  const char *driver = SDL_GetCurrentVideoDriver();
  if ((!chosen || !*chosen) && !IsDesktopVideoDriver(driver)) {
    char reason[200];
    std::snprintf(reason, sizeof reason, "no display available (only the \"%s\" video driver)", driver ? driver : "?");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SetGraphError(GrNotDetected, reason);
    return graphResult;
  }
  return graphResult = GrOk;
}

// The largest whole multiple of 640x480 that fits the usable area, leaving room for
// a title bar.
static int WindowScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int byWidth = usable.w / ScreenWidth, byHeight = (usable.h - 32) / ScreenHeight;
  int scale = byWidth < byHeight ? byWidth : byHeight;
  return scale < 1 ? 1 : scale;
}

// At exit the sound is stopped, and the window goes with the process. SDL's own teardown
// is left out there: exit is also how Xlib ends the program when the display connection is
// lost, and destroying the window then waits for the dead server for ever.
static void ShutDownAtExit() {
  if (audioDevice) SDL_CloseAudioDevice(audioDevice);
  audioDevice = 0;
}

void SetWindowIconPixels(const uint8_t *rgba) {
  std::memcpy(iconPixels, rgba, sizeof iconPixels);
  iconGiven = true;
}

static void ShowWindowIcon() {
  if (!iconGiven) return;
  SDL_Surface *icon = SDL_CreateRGBSurfaceWithFormatFrom(iconPixels, WindowIconSize, WindowIconSize, 32,
                                                         WindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// SDL's software renderer, drawing into the window system's own image of the window (not
// into a texture of an OpenGL renderer, which SDL would put under it): the screen is one
// streamed texture scaled to the window by whole pixels, with the same pixels as an OpenGL
// renderer gives, and without Mesa's software rasteriser where there is no graphics card,
// which costs a hundred megabytes and a thread per core (docs/window.md has the figures).
// SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment still choose
// otherwise; when the software renderer cannot be had, any renderer SDL has will do.
static SDL_Renderer *CreateRenderer() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer *created = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!created) created = SDL_CreateRenderer(window, -1, 0);
  return created;
}

void InitGraph() {
  if (window) return;
  if (!SDL_WasInit(SDL_INIT_VIDEO) && RegisterBGIdriver() != GrOk) return;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  int scale = WindowScale();
  window = SDL_CreateWindow("vgachess", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth * scale,
                            ScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window) {
    ShowWindowIcon();
    renderer = CreateRenderer();
  }
  if (renderer) {
    SDL_RenderSetLogicalSize(renderer, ScreenWidth, ScreenHeight);
    FitToWindow();
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
  }
  if (!texture) {
    SetGraphError(GrInitFailed, SDL_GetError());
    CloseGraph();
    graphResult = GrInitFailed;
    return;
  }
  SDL_SetWindowMinimumSize(window, ScreenWidth, ScreenHeight);  // scaled below it, thin lines would vanish
  SDL_StartTextInput();
  OpenAudio();
  static bool exitHookSet = false;
  if (!exitHookSet) std::atexit(ShutDownAtExit);
  exitHookSet = true;
  graphResult = GrOk;
  ClearFramebuffer();
  PresentFrame();
}

int GraphResult() { return graphResult; }

const char *GraphErrorMsg(int code) {
  if (code == GrOk) return "No error";
  return graphErrorText[0] ? graphErrorText : "graphics error";
}

void CloseGraph() {
  if (audioDevice) SDL_CloseAudioDevice(audioDevice);
  audioDevice = 0;
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  if (SDL_WasInit(0)) SDL_Quit();
}

// ---------------------------------------------------------------- keyboard, clock
uint8_t ReadKey() {
  while (keyQueue.count == 0) {
    if (!window) return 27;  // no window, no keyboard: read as Esc
    PresentIfChanged();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, WaitSliceMillis)) HandleEvent(event);
    DrainEvents();
  }
  return PopKey(keyQueue);
}

bool KeyPressed() {
  ServiceWindowWhilePolling();
  return keyQueue.count > 0;
}

TimeOfDay GetTime() {
  ServiceWindowWhilePolling();
  return ReadLocalTime();
}

int64_t MonotonicMs() { return NowMicros() / 1000; }

// The events are looked at every time, so a close request during a wait is never late.
void IdleBriefly() {
  if (window) {
    DrainEvents();
    PresentIfChanged();
  }
  SDL_Delay(IdleSliceMillis);
}

void SetCloseHandler(void (*handler)()) { closeHandler = handler; }

// ---------------------------------------------------------------- message box
// SDL shows it without a window of the program's (before graphics, or after they have
// closed) through the desktop's own means; where there is none it shows nothing. What the
// helpers it starts say on the console stays off it, as the program's own line is there.
static const char *messageBoxText = "";

static void ShowMessageBoxNow() { SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "vgachess", messageBoxText, nullptr); }

void ShowMessageBox(const char *text) {
  messageBoxText = text;
  WithLibraryMessagesSilenced(ShowMessageBoxNow);
}
