// Included by tests/ only: a game on the headless screen, started as the program starts
// one (the start-up answers 5, 5 and 0, then a new game) in a folder of its own, with
// scripted keys and checkpoints at the moments the program waits for a key.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "play/play.h"
#include "tests/chess_helpers.h"
#include "tests/record_files.h"

// Runs once when the key script is empty and the program waits for a key: it may look
// at the screen and push the keys that go on.
inline std::function<void()> KeyCheckpoint;

// Installed as the close handler. Without a checkpoint the script ran out by mistake:
// the test fails, and Esc then q end whatever wait the program is in.
inline void RunKeyCheckpoint() {
  std::function<void()> checkpoint = std::move(KeyCheckpoint);
  KeyCheckpoint = nullptr;
  if (checkpoint) return checkpoint();
  ADD_FAILURE() << "the key script ran out";
  HeadlessPushText("\033q");
}

inline void PushKeys(const std::vector<uint8_t> &keys) { HeadlessPushKeys(keys.data(), int(keys.size())); }

// The cursor keys from the square `from` to the square `to` (names such as "e2", White at
// the bottom), then Enter.
inline std::vector<uint8_t> CursorKeys(const char *from, const char *to) {
  std::vector<uint8_t> keys;
  for (int file = from[0]; file != to[0]; file += file < to[0] ? 1 : -1)
    keys.push_back(file < to[0] ? KeyRight : KeyLeft);
  for (int rank = from[1]; rank != to[1]; rank += rank < to[1] ? 1 : -1) keys.push_back(rank < to[1] ? KeyUp : KeyDown);
  keys.push_back(KeyEnter);
  return keys;
}

// The keys of the player's move `move` ("e2e4") with the cursor on the square `cursor`.
inline std::vector<uint8_t> MoveKeys(const char *cursor, const char *move) {
  const std::string from(move, 2), to(move + 2, 2);
  std::vector<uint8_t> keys = CursorKeys(cursor, from.c_str());
  const std::vector<uint8_t> second = CursorKeys(from.c_str(), to.c_str());
  keys.insert(keys.end(), second.begin(), second.end());
  return keys;
}

// The colour of every pixel of a cell's interior (49 x 49, row by row).
inline std::vector<int> CellPixels(Cell cell) {
  std::vector<int> pixels;
  for (int y = CellBottom(cell) - 49; y < CellBottom(cell); y++)
    for (int x = CellRight(cell) - 49; x < CellRight(cell); x++) pixels.push_back(GetPixel(x, y));
  return pixels;
}

// Plays a coordinate move ("e2e4") at the game level as the game does: applied, the kings
// located, written to the record and the move list.
inline void PlayRecorded(const char *text) {
  const MoveEntry m = MoveFromText(text);
  const AppliedMove applied = PlayGameMove(text);
  RecordMove(applied, m.fromFile, m.fromRank, m.toFile, m.toRank);
}

// The colours on the outline `inset` pixels inside the cell's grid lines (1..3 the cursor's
// frame, 4..6 the from-square marker's).
inline std::set<int> RingColours(Cell cell, int inset) {
  std::set<int> colours;
  const int right = CellRight(cell) - inset, bottom = CellBottom(cell) - inset;
  const int left = CellRight(cell) - 50 + inset, top = CellBottom(cell) - 50 + inset;
  for (int x = left; x <= right; x++) colours.insert({GetPixel(x, top), GetPixel(x, bottom)});
  for (int y = top; y <= bottom; y++) colours.insert({GetPixel(left, y), GetPixel(right, y)});
  return colours;
}

class GameOnScreen : public ::testing::Test {
 protected:
  ScratchFolder scratch;

  void SetUp() override {
    scratch.Enter();
    StartRun();
  }

  void TearDown() override {
    KeyCheckpoint = nullptr;
    SetCloseHandler(nullptr);
    if (RecordIsOpen()) CloseRecord();
    scratch.Leave();
  }

  // The start-up of a run: a fresh record, the questions answered, the first screen.
  static void StartRun() {
    if (RecordIsOpen()) CloseRecord();
    remove(DefaultRecordPath);
    ClearFramebuffer();
    HeadlessReset();
    HeadlessSetAutoAdvance(1);  // the beeps wait on the clock
    KeyCheckpoint = nullptr;
    SetCloseHandler(RunKeyCheckpoint);
    NodeUnits = NodeHundreds = 0;
    ASSERT_EQ(StartRunWithAnswers("5\n5\n0\n"), 0);
  }

  // A run with its first game set up, as the outer loop starts it.
  static void StartGame() {
    StartRun();
    NewGame();
    gameOver = false;
    MoveHistory[0] = '\0';
  }

  // Plays the keys through the game loops to the end of the program.
  static void PlayToTheEnd(const std::vector<uint8_t> &keys) {
    PushKeys(keys);
    PlayGames();
    EXPECT_EQ(HeadlessPendingKeys(), 0);
    EndProgram();
  }
};
