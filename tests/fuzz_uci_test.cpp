// Seeded random and mutated input for vgachess-uci: command words in any order, broken
// FENs, illegal and malformed moves, very long lines, raw bytes, searches and perfts
// started and stopped at random. Whatever arrives, the program must not die by a signal or a
// sanitizer report, must not hang, must answer every `isready`, and must end with exit
// code 0 on `quit` or at the end of its input. Where the right answer is known, it is
// checked too: a valid position is the one that `go perft 1` then counts, a refused FEN
// or move leaves none to count, and every bestmove (and ponder move, and line of play) is
// legal where its search began.
//
// Every session is built from its own seed, printed with any failure, and the failing
// input is written to fuzz-failure-<test>-<session>.txt in the working folder, so it
// can be replayed with `vgachess-uci < file`. VGACHESS_FUZZ_SEED changes the base seed;
// each test runs VGACHESS_FUZZ_SESSIONS sessions (200) or for VGACHESS_FUZZ_SECONDS (4).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "tests/child_process.h"
#include "tests/fuzz_random.h"
#include "tests/uci_info.h"

#ifndef VGACHESS_UCI_BINARY
#define VGACHESS_UCI_BINARY ""  // the build has no protocol front end; every test fails
#endif

namespace {

constexpr uint64_t DefaultSeed = 0x7a11e5c0ffee2026ull;
constexpr int64_t SessionTimeoutMs = 20000;  // generous: the sanitizer build is slow

uint64_t BaseSeed() {
  const char *text = getenv("VGACHESS_FUZZ_SEED");
  return text && *text ? strtoull(text, nullptr, 0) : DefaultSeed;
}

int MaxSessions() {
  const char *text = getenv("VGACHESS_FUZZ_SESSIONS");
  return text && *text ? atoi(text) : 200;
}

int64_t TestBudgetMs() {
  const char *text = getenv("VGACHESS_FUZZ_SECONDS");
  return (text && *text ? atoi(text) : 4) * int64_t(1000);
}

// ---------------------------------------------------------------- running one session

struct Session {
  std::string body;                     // input lines, each ending in '\n'
  int readyInBody = 0;                  // exact `isready` lines in the body
  int searches = -1;                    // `go` searches in the body, when known; each owes one bestmove
  bool endOfInput = false;              // end by closing standard input instead of sending `quit`
  std::vector<std::string> searchFens;  // when known: the position of each search, in order
  bool awaitPerft = false;              // the body ends with a perft whose total must be seen before the end
};

struct Outcome {
  std::string problem;             // empty when the session passed
  std::vector<std::string> lines;  // output lines (the first few thousand)
};

std::string Printable(const std::string &text, size_t limit) {
  std::string out;
  for (size_t i = 0; i < text.size() && i < limit; i++) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n')
      out += "\\n\n";
    else if (c >= 32 && c < 127 && c != '\\')
      out += char(c);
    else {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  if (text.size() > limit) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

// Feeds the body, then `stop` and `isready`; waits for every readyok (and, when the
// searches are known, every bestmove) before `quit` or the end of input; then waits
// for the exit.
Outcome RunSession(const Session &s) {
  Outcome result;
  ChildProcess engine;
  if (!engine.Start(VGACHESS_UCI_BINARY)) {
    result.problem = "could not start " VGACHESS_UCI_BINARY;
    return result;
  }
  fcntl(engine.InputFd(), F_SETFL, O_NONBLOCK);
  std::string input = s.body + "stop\nisready\n";
  const int readyWanted = s.readyInBody + 1;
  size_t written = 0;
  bool quitSent = false, inputOpen = true;
  int readyCount = 0, bestmoveCount = 0, perftCount = 0;
  int64_t start = MonotonicNowMs(), allReadyAt = -1;
  std::string partial;
  bool ended = false;
  while (!ended) {
    int64_t now = MonotonicNowMs();
    if (now - start > SessionTimeoutMs) {
      result.problem = "no answer within " + std::to_string(SessionTimeoutMs) + " ms (readyok " +
                       std::to_string(readyCount) + " of " + std::to_string(readyWanted) + ", input " +
                       std::to_string(written) + " of " + std::to_string(input.size()) + " bytes taken)";
      break;
    }
    if (!quitSent && written == input.size() && readyCount >= readyWanted) {
      if (allReadyAt < 0) allReadyAt = now;
      // A bestmove or a perft total may follow the last readyok: `isready` is answered
      // while the work unwinds.
      bool workDone = (s.searches < 0 || bestmoveCount >= s.searches) && (!s.awaitPerft || perftCount > 0);
      if (workDone || now - allReadyAt > 5000) {
        if (!s.endOfInput) input += "quit\n";
        quitSent = true;
      }
    }
    struct pollfd fds[2] = {{engine.OutputFd(), POLLIN, 0}, {engine.InputFd(), POLLOUT, 0}};
    int count = written < input.size() && inputOpen ? 2 : 1;
    poll(fds, nfds_t(count), 50);
    if (count == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = write(engine.InputFd(), input.data() + written, input.size() - written);
      if (n > 0)
        written += size_t(n);
      else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        engine.CloseInput();  // the engine is gone; its exit status will tell why
        inputOpen = false;
      }
    }
    if (quitSent && written == input.size() && inputOpen) {
      engine.CloseInput();
      inputOpen = false;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[65536];
      ssize_t n = read(engine.OutputFd(), buffer, sizeof buffer);
      if (n <= 0) {
        ended = true;
        break;
      }
      for (ssize_t i = 0; i < n; i++) {
        if (buffer[i] != '\n') {
          if (partial.size() < 4096) partial += buffer[i];
          continue;
        }
        if (!partial.empty() && partial.back() == '\r') partial.pop_back();
        if (partial == "readyok") readyCount++;
        if (partial.rfind("bestmove", 0) == 0) bestmoveCount++;
        if (partial.rfind("Nodes searched: ", 0) == 0) perftCount++;
        if (result.lines.size() < 20000) result.lines.push_back(partial);
        partial.clear();
      }
    }
  }
  engine.CloseInput();
  int exitCode = -1;
  if (ended) {
    // Output closed: the process is ending; give it a moment, then insist.
    exitCode = engine.WaitExit(5000);
    if (exitCode < 0) result.problem = "closed its output but did not exit";
  }
  if (exitCode < 0) {
    engine.Signal(SIGKILL);
    engine.WaitExit(5000);
  }
  const std::string errors = engine.Errors().substr(0, 8192);
  if (result.problem.empty()) {
    if (exitCode > 128)
      result.problem = "killed by signal " + std::to_string(exitCode - 128);
    else if (!quitSent)
      result.problem = "exited before the end of the session (readyok " + std::to_string(readyCount) + " of " +
                       std::to_string(readyWanted) + ")";
    else if (exitCode != 0)
      result.problem = "exit code " + std::to_string(exitCode);
    else if (s.searches >= 0 && bestmoveCount != s.searches)
      result.problem =
          std::to_string(s.searches) + " searches but " + std::to_string(bestmoveCount) + " bestmove lines";
  }
  if (errors.find("Sanitizer") != std::string::npos || errors.find("runtime error") != std::string::npos)
    result.problem += (result.problem.empty() ? "" : "; ") + std::string("sanitizer report");
  if (!result.problem.empty() && !errors.empty()) result.problem += "\nstandard error:\n" + errors;
  return result;
}

// ---------------------------------------------------------------- session building

void AddLine(Session &s, const std::string &line) { s.body += line + "\n"; }

void AddIsReady(Session &s) {
  AddLine(s, "isready");
  s.readyInBody++;
}

// Random text may not say `quit` (the session would end early), `isready` (the count of
// answers would be unknown) or `bench`.
bool Forbidden(const std::string &line) {
  for (const char *word : {"quit", "isready", "bench"})
    if (line.find(word) != std::string::npos) return true;
  return false;
}

void AddRandomLine(Session &s, const std::string &line) {
  if (!Forbidden(line)) AddLine(s, line);
}

const char *const ValidFens[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b Kq d3 0 3",
    "1r2k3/P7/8/8/8/8/p7/4K2R w K - 0 40",
    "4k3/8/8/8/8/8/8/4K2R b K - 17 42",
    "7k/5Q2/6K1/8/8/8/8/8 b - - 0 60",
    "k7/8/1K6/8/8/8/8/6Q1 w - - 0 1",
    "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1",
    "4k3/8/8/8/8/8/8/4K3 w - - 9999 9999",
};

const char *const Words[] = {
    "uci",       "setoption", "name",      "value",  "OwnBook", "RandomRange", "true",     "false",       "ucinewgame",
    "position",  "startpos",  "fen",       "moves",  "go",      "wtime",       "btime",    "winc",        "binc",
    "movestogo", "movetime",  "depth",     "nodes",  "mate",    "infinite",    "ponder",   "searchmoves", "stop",
    "d",         "perft",     "ponderhit", "debug",  "on",      "off",         "register", "later",       "info",
    "-",         "w",         "b",         "KQkq",   "e3",      "e2e4",        "e7e5",     "g1f3",        "e1g1",
    "e7e8q",     "a7a8n",     "0000",      "e2e4e4", "@",       "\t",          "",         "MultiPV",     "Ponder",
};

std::string RandomNumber(FuzzRandom &r) {
  static const char *const special[] = {"0",
                                        "-1",
                                        "-0",
                                        "+5",
                                        "1e3",
                                        "0x10",
                                        "2147483647",
                                        "2147483648",
                                        "-2147483649",
                                        "9223372036854775807",
                                        "9223372036854775808",
                                        "99999999999999999999999",
                                        "3.5",
                                        "",
                                        "abc",
                                        "1 2"};
  if (r.Chance(30)) return r.Pick(special);
  return std::to_string(r.Between(-3, 3) + (r.Chance(50) ? r.Between(0, 40) : 0));
}

std::string RandomSquare(FuzzRandom &r) { return std::string(1, char('a' + r.Below(8))) + char('1' + r.Below(8)); }

// A search that ends soon by itself, or at the next `stop`, `ponderhit` or `go`.
std::string RandomGo(FuzzRandom &r) {
  static const char *const limits[] = {"depth", "nodes", "movetime", "mate", "wtime", "btime", "winc", "movestogo"};
  static const char *const extremes[] = {"0", "-1", "-99999999999999999999", "644245095300", "99999999999999999999"};
  static const char *const named[] = {"e2e4", "g1f3", "e7e5", "e1g1", "a7a8q", "a7a8n", "0000", "e2", "ponder"};
  switch (r.Below(12)) {
    case 10:
      return "go ponder wtime " + std::to_string(r.Between(0, 900)) + " btime " + std::to_string(r.Between(0, 900));
    case 11: {
      std::string go = "go depth " + std::to_string(r.Between(1, 3)) + " searchmoves";
      for (int i = r.Between(0, 4); i > 0; i--)
        go += " " + (r.Chance(50) ? RandomSquare(r) + RandomSquare(r) : r.Pick(named));
      return go;
    }
    case 8:
      return std::string("go ") + r.Pick(limits) + " " + r.Pick(extremes);
    case 0:
      return "go depth " + std::to_string(r.Between(1, 3));
    case 1:
      return "go movetime " + std::to_string(r.Between(1, 40));
    case 2:
      return "go nodes " + std::to_string(r.Between(1, 3000));
    case 3:
      return "go wtime " + std::to_string(r.Between(0, 1500)) + " btime " + std::to_string(r.Between(0, 1500)) +
             " winc " + std::to_string(r.Between(0, 20)) + " binc " + std::to_string(r.Between(0, 20));
    case 4:
      return "go wtime " + std::to_string(r.Between(1, 900)) + " btime " + std::to_string(r.Between(1, 900)) +
             " movestogo " + std::to_string(r.Between(0, 40));
    case 5:
      return "go infinite";
    case 6:
      return "go mate " + std::to_string(r.Between(1, 2));
    case 7:
      return "go depth " + std::to_string(r.Between(1, 2)) + " movetime " + std::to_string(r.Between(1, 30));
    default: {
      std::string word = r.Pick(Words);
      while (word == "perft") word = r.Pick(Words);  // `go ... perft` is no search
      return "go movetime " + std::to_string(r.Between(1, 20)) + " " + word;
    }
  }
}

std::string Mutate(FuzzRandom &r, std::string text, bool keepBlanks) {
  int edits = r.Between(1, 4);
  for (int e = 0; e < edits; e++) {
    size_t at = text.empty() ? 0 : size_t(r.Below(int(text.size())));
    char c = keepBlanks ? char(r.Between(33, 126)) : char(r.Between(1, 255));
    if (c == '\n') c = ' ';
    switch (r.Below(5)) {
      case 0:
        if (!text.empty()) text[at] = c;
        break;
      case 1:
        text.insert(at, 1, c);
        break;
      case 2:
        if (!text.empty()) text.erase(at, 1);
        break;
      case 3:
        if (!text.empty()) text.insert(at, text.substr(at, size_t(r.Between(1, 8))));
        break;
      default:
        if (!text.empty()) text.erase(at, size_t(r.Between(1, 8)));
        break;
    }
    if (keepBlanks)
      for (char &ch : text)
        if (ch == ' ') ch = '/';  // the field count stays as it is
  }
  return text;
}

// ---------------------------------------------------------------- in-process oracle

// Legal moves of the game position as the protocol writes them (promotion to a queen).
int LegalMoveCount() {
  LocateKings();
  GenerateMoves(sideToMove, 1);
  return MoveCount[1] > 0 ? MoveCount[1] : 0;
}

std::string ReplaceFields(FuzzRandom &r, const std::string &fen) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (start <= fen.size()) {
    size_t end = fen.find(' ', start);
    if (end == std::string::npos) end = fen.size();
    fields.push_back(fen.substr(start, end - start));
    start = end + 1;
  }
  static const char *const castling[] = {"KQkq", "-", "K", "q", "KQkqK", "kqKQ", "x", "KQ-", "Kk"};
  static const char *const counters[] = {"0", "1", "-1", "10000", "9999", "abc", "00", "32767", "1.5"};
  int field = r.Below(int(fields.size()));
  switch (field) {
    case 1:
      fields[1] = r.Pick({"w", "b", "W", "B", "x", "wb"});
      break;
    case 2:
      fields[2] = r.Pick(castling);
      break;
    case 3:
      fields[3] = r.Chance(20) ? std::string("-") : RandomSquare(r) + (r.Chance(10) ? "x" : "");
      break;
    case 4:
    case 5:
      fields[size_t(field)] = r.Pick(counters);
      break;
    default:
      fields[0] = Mutate(r, fields[0], true);
      break;
  }
  if (r.Chance(10)) fields.resize(size_t(r.Between(1, 7)), "-");
  std::string out;
  for (const std::string &f : fields) out += (out.empty() ? "" : " ") + f;
  return out;
}

// Up to `plies` random legal moves from the game position, played in-process as the
// protocol plays them, written in coordinate notation with a promotion letter.
std::vector<std::string> PlayRandomMoves(FuzzRandom &r, int plies) {
  std::vector<std::string> moves;
  for (int i = 0; i < plies && LegalMoveCount() > 0; i++) {
    const MoveEntry m = MoveTable[1][r.Between(1, MoveCount[1])];
    char text[8];
    CoordinateMove(m.fromFile, m.fromRank, m.toFile, m.toRank, text);
    int piece = Queen;
    if (m.kind == Promotion) {
      static const char letters[] = "qrbn";
      int which = r.Below(4);
      text[4] = letters[which];
      text[5] = 0;
      piece = Queen + which;
    }
    ApplyGameMove(m.fromFile, m.fromRank, m.toFile, m.toRank, piece);
    LocateKings();
    moves.push_back(text);
  }
  return moves;
}

// A move text the protocol must refuse in the game position.
std::string BadMove(FuzzRandom &r) {
  static const char *const malformed[] = {"e2",    "e2e",  "i2i4", "e0e1",  "e9e8",  "e2e4qq", "a1a1k",
                                          "e2-e4", "h8h9", "a0a0", "e7e8k", "e7e8p", "e7e8x",  "a1a1"};
  if (r.Chance(40)) return r.Pick(malformed);
  LegalMoveCount();
  for (;;) {
    std::string text = RandomSquare(r) + RandomSquare(r);
    int fromFile = text[0] - 'a' + 1, fromRank = text[1] - '0', toFile = text[2] - 'a' + 1, toRank = text[3] - '0';
    bool legal = false, promotes = false;
    for (int i = 1; i <= MoveCount[1]; i++) {
      const MoveEntry &m = MoveTable[1][i];
      if (m.fromFile == fromFile && m.fromRank == fromRank && m.toFile == toFile && m.toRank == toRank) {
        legal = true;
        promotes = m.kind == Promotion;
      }
    }
    if (!legal) return text;
    if (!promotes) return text + "q";  // a promotion letter on a move that does not promote
  }
}

bool IsLegalText(const std::string &text) {
  if (LegalMoveCount() == 0) return text == "0000";
  for (int i = 1; i <= MoveCount[1]; i++) {
    const MoveEntry &m = MoveTable[1][i];
    char legal[8];
    CoordinateMove(m.fromFile, m.fromRank, m.toFile, m.toRank, legal);
    if (m.kind == Promotion) strcat(legal, "q");
    if (text == legal) return true;
  }
  return false;
}

// Every bestmove must be legal in the position its search started from, and its
// ponder move legal after it; so must every line of play its search reported.
std::string CheckBestMoves(const Session &s, const Outcome &o) {
  size_t search = 0;
  char reason[128];
  for (const std::string &line : o.lines) {
    const InfoLine info = ParseInfo(line);
    if (!info.pv.empty() && search < s.searchFens.size()) {
      const std::string illegal = IllegalMoveOfLine(s.searchFens[search], info.pv);
      if (!illegal.empty()) return "'" + line + "': " + illegal;
    }
    if (line.rfind("bestmove", 0) != 0) continue;
    if (search >= s.searchFens.size()) return "more bestmove lines than searches";
    const std::string &fen = s.searchFens[search++];
    char best[16] = "", ponder[16] = "";
    int fields = sscanf(line.c_str(), "bestmove %15s ponder %15s", best, ponder);
    if (!LoadFen(fen.c_str(), reason, sizeof reason)) return "the test could not load " + fen;
    if (fields < 1 || !IsLegalText(best)) return "'" + line + "' is not legal in " + fen;
    if (fields < 2) continue;
    const std::string move = best;
    ApplyGameMove(move[0] - 'a' + 1, move[1] - '0', move[2] - 'a' + 1, move[3] - '0', Queen);
    LocateKings();
    if (!IsLegalText(ponder)) return "the ponder move of '" + line + "' is not legal after it, from " + fen;
  }
  return "";
}

// What the closing `go perft 1` must find: the legal moves of the last position, or this
// when the last `position` was refused.
constexpr long long NoPosition = -2;

bool SaysNoPositionToCount(const Outcome &o) {
  for (const std::string &line : o.lines)
    if (line.rfind("info string no position to count: ", 0) == 0) return true;
  return false;
}

// The perft line of the session's end; -1 when there is none.
long long LastNodeCount(const Outcome &o) {
  for (size_t i = o.lines.size(); i-- > 0;)
    if (o.lines[i].rfind("Nodes searched: ", 0) == 0) return atoll(o.lines[i].c_str() + 16);
  return -1;
}

// ---------------------------------------------------------------- the test loop

struct Fuzzer {
  const char *name;
  int testIndex;
  int ran = 0;
  int failures = 0;

  // Runs sessions from `build` until the budget is spent; `expected` gives the node count
  // that the session's last `go perft 1` must print, NoPosition when it must find none,
  // -1 when it is not known.
  template <typename Build>
  void Run(Build build) {
    signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(0, access(VGACHESS_UCI_BINARY, X_OK)) << "vgachess-uci is not built: '" VGACHESS_UCI_BINARY "'";
    const uint64_t base = BaseSeed();
    int64_t start = MonotonicNowMs();
    for (int session = 0; session < MaxSessions() && MonotonicNowMs() - start < TestBudgetMs(); session++) {
      FuzzRandom r{base ^ (uint64_t(testIndex) << 56) ^ uint64_t(session) * 0x100000001b3ull};
      Session s;
      long long expected = -1;
      build(r, s, expected);
      s.endOfInput = r.Chance(20);
      Outcome o = RunSession(s);
      ran++;
      std::string problem = o.problem;
      if (problem.empty() && !s.searchFens.empty()) problem = CheckBestMoves(s, o);
      if (problem.empty() && expected == NoPosition && (!SaysNoPositionToCount(o) || LastNodeCount(o) != -1))
        problem = "go perft 1 after a refused position did not say that there is none";
      if (problem.empty() && expected >= 0 && LastNodeCount(o) != expected)
        problem = "go perft 1 printed " + std::to_string(LastNodeCount(o)) + " nodes, the last valid position has " +
                  std::to_string(expected);
      if (problem.empty()) continue;
      failures++;
      char path[128];
      snprintf(path, sizeof path, "fuzz-failure-%s-%d.txt", name, session);
      if (FILE *f = fopen(path, "wb")) {
        fwrite(s.body.data(), 1, s.body.size(), f);
        fputs(s.endOfInput ? "stop\nisready\n" : "stop\nisready\nquit\n", f);
        fclose(f);
      }
      if (failures <= 5)
        ADD_FAILURE() << name << " session " << session << " (seed 0x" << std::hex << base << std::dec
                      << "): " << problem << "\ninput saved as " << path << ":\n"
                      << Printable(s.body, 3000);
    }
    printf("%s: %d sessions, %d failed, seed 0x%llx\n", name, ran, failures, (unsigned long long)base);
    EXPECT_EQ(0, failures);
    EXPECT_GT(ran, 0);
  }
};

}  // namespace

TEST(FuzzUci, CommandWordsInAnyOrder) {
  Fuzzer f{"words", 1};
  f.Run([](FuzzRandom &r, Session &s, long long &) {
    int lines = r.Between(1, 30);
    for (int i = 0; i < lines; i++) {
      if (r.Chance(8)) {
        AddIsReady(s);
        continue;
      }
      if (r.Chance(15)) {
        AddLine(s, RandomGo(r));
        continue;
      }
      std::string line;
      int words = r.Between(1, 8);
      for (int w = 0; w < words; w++) {
        std::string word = r.Chance(25)   ? RandomNumber(r)
                           : r.Chance(10) ? std::string(r.Pick(ValidFens))
                                          : r.Pick(Words);
        line += (w ? (r.Chance(10) ? "   " : " ") : (r.Chance(10) ? " " : "")) + word;
      }
      AddRandomLine(s, line);
    }
  });
}

TEST(FuzzUci, MalformedFensLeaveNoPosition) {
  Fuzzer f{"fens", 2};
  f.Run([](FuzzRandom &r, Session &s, long long &expected) {
    std::string fen = r.Pick(ValidFens);
    AddLine(s, "position fen " + fen);
    char reason[128];
    EXPECT_TRUE(LoadFen(fen.c_str(), reason, sizeof reason)) << fen;
    expected = LegalMoveCount();
    int tries = r.Between(1, 12);
    for (int i = 0; i < tries; i++) {
      std::string mutant = ReplaceFields(r, r.Chance(70) ? fen : std::string(r.Pick(ValidFens)));
      if (Forbidden(mutant) || mutant.find("moves") != std::string::npos) continue;
      AddLine(s, "position fen " + mutant);
      expected = NoPosition;
      if (LoadFen(mutant.c_str(), reason, sizeof reason)) {
        fen = mutant;  // the next mutants start from it
        expected = LegalMoveCount();
      }
      if (r.Chance(10)) AddLine(s, "d");
    }
    AddLine(s, "go perft 1");
    s.awaitPerft = expected != NoPosition;
  });
}

TEST(FuzzUci, IllegalAndMalformedMovesLeaveNoPosition) {
  Fuzzer f{"moves", 3};
  f.Run([](FuzzRandom &r, Session &s, long long &expected) {
    char reason[128];
    StartNewGame();  // where the program starts
    expected = LegalMoveCount();
    int commands = r.Between(1, 5);
    for (int c = 0; c < commands; c++) {
      std::string line = "position startpos";
      if (r.Chance(70)) {
        std::string fen = r.Pick(ValidFens);
        line = "position fen " + fen;
        EXPECT_TRUE(LoadFen(fen.c_str(), reason, sizeof reason)) << fen;
      } else {
        StartNewGame();
      }
      std::vector<std::string> moves = PlayRandomMoves(r, r.Between(0, 16));
      const bool spoil = r.Chance(50);
      if (spoil) {
        // The moves after the bad one are never reached; the command leaves no position.
        moves.push_back(BadMove(r));
        for (const std::string &m : PlayRandomMoves(r, r.Between(0, 3))) moves.push_back(m);
      }
      expected = spoil ? NoPosition : LegalMoveCount();
      line += " moves";
      for (const std::string &m : moves) line += " " + m;
      AddLine(s, line);
    }
    AddLine(s, "go perft 1");
    s.awaitPerft = expected != NoPosition;
  });
}

TEST(FuzzUci, LongLinesAndRawBytes) {
  Fuzzer f{"bytes", 4};
  f.Run([](FuzzRandom &r, Session &s, long long &) {
    int pieces = r.Between(1, 6);
    for (int i = 0; i < pieces; i++) {
      switch (r.Below(7)) {
        case 0: {  // raw bytes 1..255 with line ends now and then
          std::string text;
          int length = r.Between(1, 3000);
          for (int k = 0; k < length; k++) {
            char c = char(r.Between(1, 255));
            text += r.Chance(2) ? '\n' : c;
          }
          std::string line;
          for (char c : text) {
            if (c != '\n') {
              line += c;
              continue;
            }
            AddRandomLine(s, line);
            line.clear();
          }
          AddRandomLine(s, line);
          break;
        }
        case 1: {  // around the longest line the reader keeps
          int length = 65536 + r.Between(-3, 3);
          std::string line = "position startpos moves";
          while (int(line.size()) < length) line += r.Chance(50) ? " g1f3 g8f6 f3g1 f6g8" : " ";
          line.resize(size_t(length));
          AddLine(s, line);
          break;
        }
        case 2: {  // far too long
          std::string line(size_t(r.Between(70000, 400000)), 'x');
          for (char &c : line) c = char(r.Between(1, 255));
          for (char &c : line)
            if (c == '\n') c = ' ';
          AddRandomLine(s, line);
          break;
        }
        case 3: {  // thousands of moves from a late full-move number: the ply count runs high
          std::string line = "position fen 1n2k3/8/8/8/8/8/8/1N2K3 w - - 0 9999 moves";
          while (line.size() < 65000) line += " b1c3 b8c6 c3b1 c6b8";
          AddLine(s, line);
          AddLine(s, RandomGo(r));
          break;
        }
        case 4:
          AddLine(s, Mutate(r, std::string("position fen ") + r.Pick(ValidFens) + " moves e2e4", false));
          break;
        case 5:
          AddLine(s, Mutate(r, RandomGo(r), false));
          break;
        default:
          AddLine(s, std::string(size_t(r.Between(0, 50)), r.Chance(50) ? ' ' : '\t'));
          break;
      }
      if (r.Chance(30)) AddIsReady(s);
    }
  });
}

TEST(FuzzUci, SearchesStartedAndStoppedAtRandom) {
  Fuzzer f{"searches", 5};
  f.Run([](FuzzRandom &r, Session &s, long long &) {
    char reason[128], fen[128];
    s.searches = 0;
    StartNewGame();  // where the program starts; followed in-process below
    int lines = r.Between(1, 14);
    for (int i = 0; i < lines; i++) {
      switch (r.Below(9)) {
        case 0:
        case 1:
        case 2:
          AddLine(s, RandomGo(r));
          s.searches++;
          WriteFen(fen, sizeof fen);
          s.searchFens.push_back(fen);
          break;
        case 3:
          AddLine(s, r.Chance(70) ? "stop" : "ponderhit");
          break;
        case 4:
          AddIsReady(s);
          break;
        case 5: {
          const char *chosen = r.Pick(ValidFens);
          AddLine(s, std::string("position fen ") + chosen);
          EXPECT_TRUE(LoadFen(chosen, reason, sizeof reason)) << chosen;
          break;
        }
        case 6:
          StartNewGame();
          if (r.Chance(50)) {
            AddLine(s, "ucinewgame");
          } else {
            AddLine(s, "position startpos moves e2e4 e7e5 g1f3");
            ApplyGameMove(5, 2, 5, 4, Queen);
            ApplyGameMove(5, 7, 5, 5, Queen);
            ApplyGameMove(7, 1, 6, 3, Queen);
            LocateKings();
          }
          break;
        case 7:
          AddLine(s, std::string("setoption name ") +
                         (r.Chance(35)   ? "RandomRange value " + RandomNumber(r)
                          : r.Chance(50) ? "MultiPV value " + RandomNumber(r)
                                         : std::string("OwnBook value ") + r.Pick({"true", "false", "x"})));
          break;
        default:  // a deep perft runs until the next `stop` or `go`
          AddLine(s, r.Chance(50) ? "d" : "go perft " + std::to_string(r.Chance(20) ? 20 : r.Between(1, 3)));
          break;
      }
    }
  });
}
