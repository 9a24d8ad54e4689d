// Included by tests/ only: what the record file tests share: the header and trailer
// texts, reading the record, starting a run, and a fresh folder per test so that no
// weplayed.txt lands in the source tree.
#pragma once
#include <gtest/gtest.h>

#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "play/play.h"

const std::string Header =
    " \r\n \r\n[Event \"?\"]\r\n[Site \"?\"]\r\n[Date \"?\"]\r\n[Round \"?\"]\r\n[Result \"?\"]\r\n"
    "[White \"?\"]\r\n[Black \"?\"]\r\n \r\n";
const std::string Trailer = " \r\n \r\nEnd of games\r\n";

inline std::string ReadRecord() {
  std::string text;
  FILE *file = fopen("weplayed.txt", "rb");
  if (!file) return "<no record>";
  int c;
  while ((c = getc(file)) != EOF) text += char(c);
  fclose(file);
  return text;
}

// The start-up of a run with `answers` on the console (its questions go nowhere): the
// book, the record opened in the current folder, the first screen. Returns its code.
inline int StartRunWithAnswers(const char *answers) {
  FILE *in = fmemopen(const_cast<char *>(answers), strlen(answers), "r");
  FILE *out = fopen("/dev/null", "w");
  const int code = RunStartup(in, out);
  fclose(in);
  fclose(out);
  return code;
}

// Enters a new temporary folder; Leave goes back and removes it.
struct ScratchFolder {
  char previous[PATH_MAX] = {};
  std::string folder;

  void Enter() {
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    char name[] = "/tmp/vgachess-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    ASSERT_EQ(chdir(name), 0);
  }
  void Leave() {
    ASSERT_EQ(chdir(previous), 0);
    std::string cleanup = "rm -rf '" + folder + "'";
    ASSERT_EQ(system(cleanup.c_str()), 0);
  }
};

// A test that runs in a fresh folder of its own, where the record is created, and closes
// a record it left open.
class RecordFolderTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  void SetUp() override { scratch.Enter(); }
  void TearDown() override {
    if (RecordIsOpen()) CloseRecord();
    scratch.Leave();
  }
};
