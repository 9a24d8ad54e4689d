// Included by tests/ only: a game on the headless screen, started as the program starts
// one (the start-up answers 5, 5 and 0, then a new game) in a folder of its own, with
// scripted keys and checkpoints at the moments the program waits for a key.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "play/play.h"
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

// The colour of every pixel of a cell's interior (49 x 49, row by row).
inline std::vector<int> CellPixels(Cell cell) {
  std::vector<int> pixels;
  for (int y = CellBottom(cell) - 49; y < CellBottom(cell); y++)
    for (int x = CellRight(cell) - 49; x < CellRight(cell); x++) pixels.push_back(GetPixel(x, y));
  return pixels;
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
