// The record file: its line layout, appending across runs and the failures that end the
// program with the error's code.
#include <gtest/gtest.h>

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "play/play.h"
#include "tests/child_process.h"
#include "tests/record_files.h"

namespace {

// Puts a record in place before the program opens it; binary mode keeps CR LF as given.
void WriteRecord(const std::string &text) {
  FILE *file = fopen("weplayed.txt", "wb");
  ASSERT_NE(file, nullptr);
  fputs(text.c_str(), file);
  fclose(file);
}

// Each test runs in a fresh folder, where the record is created.
class RecordFile : public RecordFolderTest {};

// A negative piece code is Black's, and files and ranks count from 1, so 5, 2 is e2.
struct MoveTextCase {
  PieceCode moving;
  int number, fromFile, fromRank, toFile, toRank;
  char separator;
  const char *text;
};

// The sign of the piece picks the column: White's text starts with the move number, Black's with
// blanks of the same width, then both go on with a blank, the piece letter and the squares.
TEST(MoveText, ColumnsOfWhiteAndBlackMoves) {
  const MoveTextCase cases[] = {
      {Pawn, 1, 5, 2, 5, 4, '-', "  1.  e2-e4"},
      {-Pawn, 1, 5, 7, 5, 5, '-', "      e7-e5"},
      {Knight, 12, 7, 1, 6, 3, 'x', " 12. Ng1xf3"},
      {King, 5, 5, 1, 7, 1, '-', "  5. Ke1-g1"},  // castling is the king's move
      {-King, 5, 5, 8, 3, 8, '-', "     Ke8-c8"},
      {Queen, 100, 4, 1, 4, 8, 'x', "100. Qd1xd8"},
      {Rook, 1000, 1, 1, 1, 8, '-', "1000. Ra1-a8"},  // a longer number widens the field
      {-Bishop, 3, 3, 8, 8, 3, 'x', "     Bc8xh3"},
      {-Pawn, 9, 4, 4, 5, 3, 'x', "      d4xe3"},  // en passant: 'x' on an empty square
  };
  for (const MoveTextCase &c : cases) {
    // The longest case, "1000. Ra1-a8", needs 12 characters and the terminator.
    char text[20];
    MakeMoveText(c.moving, c.number, c.fromFile, c.fromRank, c.toFile, c.toRank, c.separator, text);
    EXPECT_STREQ(text, c.text);
  }
}

// White's text leaves the line open and Black's ends it with CR LF. The gap between the moves is
// the blank prefix of Black's own text.
TEST_F(RecordFile, AFullMoveFillsOneLine) {
  OpenRecord(DefaultRecordPath);
  char text[20];
  MakeMoveText(Pawn, 1, 5, 2, 5, 4, '-', text);
  WriteMoveRecord(text, Pawn);
  MakeMoveText(-Pawn, 1, 5, 7, 5, 5, '-', text);
  WriteMoveRecord(text, -Pawn);
  MakeMoveText(Knight, 2, 7, 1, 6, 3, '-', text);
  WriteMoveRecord(text, Knight);
  MakeMoveText(-Knight, 2, 2, 8, 3, 6, '-', text);
  WriteMoveRecord(text, -Knight);
  CloseRecord();
  EXPECT_EQ(ReadRecord(), "  1.  e2-e4      e7-e5\r\n  2. Ng1-f3     Nb8-c6\r\n");
}

// The header and the trailer both begin with a blank and CR LF, which ends the open line, so no
// line end of its own is expected after White's move.
TEST_F(RecordFile, AnUnfinishedLineIsClosedByTheNextHeader) {
  OpenRecord(DefaultRecordPath);
  WriteGameHeader();
  WriteMoveRecord("  1.  e2-e4", Pawn);
  WriteGameHeader();
  WriteMoveRecord("  1.  d2-d4", Pawn);
  WriteRecordTrailer();
  CloseRecord();
  EXPECT_EQ(ReadRecord(), Header + "  1.  e2-e4" + Header + "  1.  d2-d4" + Trailer);
}

TEST_F(RecordFile, IsCreatedThenAppendedToAcrossRuns) {
  for (int run = 1; run <= 2; run++) {
    OpenRecord(DefaultRecordPath);
    WriteGameHeader();
    WriteRecordTrailer();
    CloseRecord();
  }
  EXPECT_EQ(ReadRecord(), Header + Trailer + Header + Trailer);
}

// Opening must neither truncate the file nor mind content that is not in the record's layout.
TEST_F(RecordFile, AnExistingRecordIsKept) {
  WriteRecord("old games\r\n");
  OpenRecord(DefaultRecordPath);
  WriteGameHeader();
  CloseRecord();
  EXPECT_EQ(ReadRecord(), "old games\r\n" + Header);
}

TEST_F(RecordFile, FailingToOpenEndsWithTheErrorCode) {
  ASSERT_EQ(mkdir("weplayed.txt", 0755), 0);
  // The exit happens in a child process, so the test itself goes on. The pattern is anchored at
  // both ends: the message must be all that reaches standard error.
  EXPECT_EXIT(OpenRecord(DefaultRecordPath), ::testing::ExitedWithCode(EISDIR), "^weplayed.txt: Is a directory\n$");
}

// A record at a path of the program's choosing is written there, and a failure names it.
TEST_F(RecordFile, OpensAtTheGivenPath) {
  // The folder has to exist beforehand: opening creates the file but not its folder, as the
  // missing one below shows.
  ASSERT_EQ(mkdir("games", 0755), 0);
  OpenRecord("games/record.txt");
  WriteGameHeader();
  CloseRecord();
  // Nothing may appear under the default name as well.
  EXPECT_EQ(ReadRecord(), "<no record>");
  EXPECT_EQ(ReadWholeFile("games/record.txt"), Header);
  EXPECT_EXIT(OpenRecord("missing/record.txt"), ::testing::ExitedWithCode(ENOENT),
              "^missing/record.txt: No such file or directory\n$");
}

TEST_F(RecordFile, FailingToWriteEndsWithTheErrorCode) {
  // /dev/full opens normally and refuses writes with ENOSPC, so the failure comes after the
  // opening. The block has no CloseRecord, so the header's own write must notice the error;
  // returning from the block without an exit fails the test.
  ASSERT_EQ(symlink("/dev/full", "weplayed.txt"), 0);
  EXPECT_EXIT(
      {
        OpenRecord(DefaultRecordPath);
        WriteGameHeader();
      },
      ::testing::ExitedWithCode(ENOSPC), "^weplayed.txt: No space left on device\n$");
}

}  // namespace
