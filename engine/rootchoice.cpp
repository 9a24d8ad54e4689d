// The computer's move choice: iterative deepening over the root moves. Every iteration
// values every root move once (the root terms, then LeafScore in the first iteration
// and SearchNode later), sorts them best first and gives the best three a bonus; a
// small random bias per move decides between nearly equal moves.
#include <cstdlib>
#include <cstring>

#include "engine/engine.h"

int16_t IterationDepth;
int16_t RootMoveIndex;
MoveEntry ReplyTable[MaxMoves + 1];
MoveEntry KillerMove;
int16_t ReductionLimit;
int16_t WhiteMaterial, BlackMaterial;
int16_t TradeBonus;

int16_t RootScore[MaxMoves + 1];
int16_t RootBias[MaxMoves + 1];
uint8_t WhitePawnsOnFile[9], BlackPawnsOnFile[9];
bool OpeningPhase;
bool SearchDone;
int16_t RandomRange = DefaultRandomRange;
int16_t MaxIterationDepth = LastIteration;
RootLine RootLines[MaxMoves + 1];
MoveEntry RootChoices[MaxMoves + 1];
int16_t RootChoiceCount = 0;
int16_t ExactRootMoves = 1;

// The best values of the running iteration so far, best first: as many as ExactRootMoves
// asks for, the last of which the root's margin trails.
static int16_t iterationLeaders[MaxMoves + 1];
static int leaderCount;

// ---------------------------------------------------------------- root

// The material count of the survey, by piece type (see engine.h on why each stage has its
// own piece values).
static const int16_t SurveyValue[7] = {0, 0, 900, 500, 305, 295, 100};

int SurveyRootPosition() {
  int pieces = 0;
  WhiteMaterial = BlackMaterial = 0;
  memset(WhitePawnsOnFile, 0, sizeof WhitePawnsOnFile);
  memset(BlackPawnsOnFile, 0, sizeof BlackPawnsOnFile);
  for (int file = 1; file <= 8; file++)
    for (int rank = 1; rank <= 8; rank++) {
      const PieceCode code = board(file, rank);
      if (code == 0) continue;
      pieces++;
      if (code > 0)
        WhiteMaterial = int16_t(WhiteMaterial + SurveyValue[code]);
      else
        BlackMaterial = int16_t(BlackMaterial + SurveyValue[-code]);
      if (code == Pawn) WhitePawnsOnFile[file]++;
      if (code == -Pawn) BlackPawnsOnFile[file]++;
    }
  LocateKings();
  TradeBonus = int16_t(WhiteMaterial / 25 - BlackMaterial / 25);
  return pieces;
}

static inline bool Better(bool white, int16_t a, int16_t b) { return white ? a > b : a < b; }

// Exchanges two root positions; the per-move arrays travel with the entries.
static void SwapRootPositions(int i, int k) {
  const MoveEntry move = MoveTable[1][i];
  MoveTable[1][i] = MoveTable[1][k];
  MoveTable[1][k] = move;
  const int16_t score = RootScore[i];
  RootScore[i] = RootScore[k];
  RootScore[k] = score;
  const int16_t bias = RootBias[i];
  RootBias[i] = RootBias[k];
  RootBias[k] = bias;
  const MoveEntry reply = ReplyTable[i];
  ReplyTable[i] = ReplyTable[k];
  ReplyTable[k] = reply;
  const RootLine line = RootLines[i];
  RootLines[i] = RootLines[k];
  RootLines[k] = line;
}

static void SortRootMoves(bool white) {
  const int count = MoveCount[1];
  for (int i = 1; i < count; i++)
    for (int k = i + 1; k <= count; k++)
      if (Better(white, RootScore[k], RootScore[i])) SwapRootPositions(i, k);
}

// The root move at r and, when SearchNode valued it, the best line below it.
static void KeepRootLine(int r, bool searched) {
  RootLine &line = RootLines[r];
  line.iteration = IterationDepth;
  line.length = 1;
  line.move[0] = MoveTable[1][r];
  if (!searched) return;
  for (int p = 2; p < BestLineEnd[2]; p++) line.move[line.length++] = BestLine[2][p];
}

// The root's bound for the replies: the margin below (for Black above) the value it trails.
static int16_t MarginBeyond(bool white, int16_t value) {
  const int margin = 1600 / IterationDepth;
  return int16_t(white ? value - margin : value + margin);
}

// Enters a root move's value among the iteration's leaders; once there are as many as
// ExactRootMoves, the root's bound trails the last of them. A move cut off by that bound
// has a bound, not a value, but it cannot be among the leaders: it scored below the last
// of them. With ExactRootMoves 1, the game's, the one leader is the iteration's best and
// the bound is set exactly when the best improves, as it always was.
static void FollowLeaders(bool white, int16_t value) {
  const int wanted = ExactRootMoves < 1 ? 1 : ExactRootMoves > MaxMoves ? MaxMoves : ExactRootMoves;
  int at = leaderCount + 1;
  while (at > 1 && Better(white, value, iterationLeaders[at - 1])) at--;
  if (at > wanted) return;
  const int last = leaderCount < wanted ? ++leaderCount : wanted;
  for (int i = last; i > at; i--) iterationLeaders[i] = iterationLeaders[i - 1];
  iterationLeaders[at] = value;
  if (leaderCount == wanted) PlyBest[1] = MarginBeyond(white, iterationLeaders[wanted]);
}

// Values the root move at RootMoveIndex and reports whether the search is over.
static void ValueRootMove(Side side, int16_t &iterationBest) {
  const bool white = side != 0;
  const Side other = white ? Black : White;
  const int r = RootMoveIndex;
  ApplyRootMove();
  GenerateMoves(other, 2);
  if (MoveCount[2] == StalemateStatus) RunningScore = 0;
  if (MoveCount[2] == MateStatus) RunningScore = white ? RootMate : -RootMate;
  HideOverlookedReplies();
  const int16_t oldScore = RootScore[r];
  int16_t value;
  const bool overlooked = MoveCount[2] != MateStatus && TakesOverlookedPiece(r);
  const bool searched = IterationDepth > 1 && MoveCount[2] >= 1 && !overlooked;
  if (overlooked)
    value = NotConsideredScore(white);
  else if (!searched)
    value = MoveCount[2] >= 1 ? LeafScore(other, 2) : RunningScore;
  else
    value = SearchNode(other, 2, 0, 1);
  // An interrupted search never replaces a finished one, nor its line.
  RootScore[r] = StopSearch ? oldScore : value;
  if (!StopSearch) KeepRootLine(r, searched);
  FollowLeaders(white, RootScore[r]);
  if (Better(white, RootScore[r], iterationBest)) {
    iterationBest = RootScore[r];
    if (searchHooks.newBest)
      searchHooks.newBest(RootLines[r], IterationDepth, white ? RootScore[r] : int16_t(-RootScore[r]));
  }
  TakeBackRootMove();
  if (white ? RootScore[r] > MateThreshold : RootScore[r] < -MateThreshold) SearchDone = true;
}

static void EndIteration(bool white, int pieces, int16_t lastIteration, int16_t &iterationBest) {
  SortRootMoves(white);
  static const int16_t topBonus[4] = {0, 6, 4, 2};
  for (int i = 1; i <= 3 && i <= MoveCount[1]; i++)
    RootBias[i] = int16_t(white ? RootBias[i] + topBonus[i] : RootBias[i] - topBonus[i]);
  if (searchHooks.iterationEnded) searchHooks.iterationEnded(IterationDepth);
  IterationDepth++;
  SelectiveDepth = 2;
  iterationBest = PlyBest[1] = NoScoreYetFor(white);
  leaderCount = 0;
  ReductionLimit = pieces < 7 ? 0 : int16_t(-(IterationDepth / 3));
  if (IterationDepth > LastIteration || IterationDepth > lastIteration || abs(RootScore[1]) > MateThreshold)
    SearchDone = true;
}

static bool IsRootChoice(const MoveEntry &move) {
  for (int i = 1; i <= RootChoiceCount; i++)
    if (SameSquares(RootChoices[i], move)) return true;
  return false;
}

// Narrows the root table to the caller's choices, when any of them is legal here.
static void KeepRootChoices() {
  if (RootChoiceCount == 0) return;
  int kept = 0;
  for (int r = 1; r <= MoveCount[1]; r++)
    if (IsRootChoice(MoveTable[1][r])) MoveTable[1][++kept] = MoveTable[1][r];
  if (kept > 0) MoveCount[1] = int16_t(kept);
}

static void CloseTimeMeasurement() {
  NowTime = GetTime();
  SearchElapsed += HundredthsWithinMinute(timeCheckReference, NowTime);
  if (SearchElapsed < 1) SearchElapsed = 1;
}

void ChooseComputerMove(Side side, int16_t gamePlies, MoveEntry &move, int16_t &score, int32_t budget) {
  const bool white = side != 0;
  NodeUnits = 0;
  NodeHundreds = 0;
  timeCheckReference = GetTime();
  SearchElapsed = 0;
  SearchBudget = budget == 0 ? 30 : budget;
  const int pieces = SurveyRootPosition();
  GenerateMoves(white ? White : Black, 1);
  const bool forced = MoveCount[1] == 1;  // a single legal move, searched two iterations only
  KeepRootChoices();
  const int count = MoveCount[1];
  const int16_t biasWidth = LevelBiasWidth(RandomRange);
  const int16_t lastIteration = LevelDepthCap(MaxIterationDepth);
  DrawOverlookedPieces(side);
  for (int r = 1; r <= count; r++) {
    RootScore[r] = 0;
    RootBias[r] = int16_t(Random(biasWidth + 1) - biasWidth / 2);
    ReplyTable[r] = MoveEntry{};
    RootLines[r].iteration = 0;
    RootLines[r].length = 1;
    RootLines[r].move[0] = MoveTable[1][r];
  }
  if (searchHooks.searchStarted) searchHooks.searchStarted(int16_t(count), timeCheckReference);
  StopSearch = false;
  SearchDone = false;
  OpeningPhase = gamePlies < 27;
  IterationDepth = 1;
  SelectiveDepth = 2;  // the first iteration looks at the replies at the horizon
  int16_t iterationBest = PlyBest[1] = NoScoreYetFor(white);
  leaderCount = 0;

  int r = 1;
  while (!SearchDone) {
    RootMoveIndex = int16_t(r);
    KillerMove = MoveTable[1][1];
    if (searchHooks.rootMoveInHand)
      searchHooks.rootMoveInHand(RootMoveIndex, int16_t(count), MoveTable[1][r], IterationDepth);
    RunningScore = int16_t((WhiteMaterial - BlackMaterial) + RootBias[r]);
    // A move already known to lose to a mate keeps its value.
    if (abs(RootScore[r]) < MateThreshold) ValueRootMove(side, iterationBest);
    if (++r > count) {
      EndIteration(white, pieces, lastIteration, iterationBest);
      r = 1;
    }
    if (StopSearch || (forced && IterationDepth > 2)) SearchDone = true;
  }

  int chosen = 1;
  for (int i = 2; i <= count; i++)
    if (Better(white, RootScore[i], RootScore[chosen])) chosen = i;
  chosen = PickLevelMove(white, chosen);
  move = MoveTable[1][chosen];
  score = white ? RootScore[chosen] : int16_t(-RootScore[chosen]);
  CloseTimeMeasurement();
  if (searchHooks.searchEnded) {
    const SearchResult result = {move, score, 100L * NodeHundreds + NodeUnits, ReplyTable[chosen], MoveCount[2]};
    searchHooks.searchEnded(result);
  }
}
