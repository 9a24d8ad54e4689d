// The game's command line: one table of options, from which both the parsing and the
// --help text come, and the table of the keys. With no option the game starts exactly as it
// always has. The two tables are also the source of the README's tables and the manual
// page's lists, which a test holds to them.
#include <cstdio>
#include <cstring>

#include "play/play.h"

// Command-line parsing walks the arguments from left to right, finds each one's row in OptionRules
// and calls that row's act. An act either stores a setting, in startOptions or in a global such as
// recordPath or StrengthLevel, or prints a text or a refusal. Its return code steers the loop:
// Continue goes on to the next argument, while another code ends the parsing and goes back to the
// caller. The time-control answers are kept as text here, without a check that they are numbers.
StartOptions startOptions;

namespace {

// Negative, so it stays apart from the exit codes: 0 after --help or --version, BadOption after a
// refusal.
constexpr int Continue = -1;
constexpr int BadOption = 2;

bool recordGiven;  // --record was given (it excludes --record-in-data-home)

// Keeps the pointer, not a copy, so the argument's text must outlive startOptions. When the option
// is repeated, the last value stands.
int SetPlayerMinutes(const char *value) {
  startOptions.answers[PlayerMinutesAnswer] = value;
  return Continue;
}

int SetComputerMinutes(const char *value) {
  startOptions.answers[ComputerMinutesAnswer] = value;
  return Continue;
}

int SetBonus(const char *value) {
  startOptions.answers[BonusSecondsAnswer] = value;
  return Continue;
}

int Refuse(const char *format, const char *name);

int SetRecord(const char *value) {
  // The parser only makes sure that a value is there; "--record=" still arrives here as an empty
  // string.
  if (value[0] == '\0') return Refuse("%s needs a file name", "--record");
  recordPath = value;
  recordGiven = true;
  return Continue;
}

int SetRecordInDataHome(const char *) {
  startOptions.recordInDataHome = true;
  return Continue;
}

// Only the digits of a level the engine has; nothing else in the word.
int SetLevel(const char *value) {
  int level = 0;
  // A character that is no digit sets the level just past the strongest, which also ends the loop:
  // "3x" gives 3, then 9, and is refused. Stopping there keeps a long row of digits from
  // overflowing the int.
  for (const char *p = value; *p && level <= StrongestLevel; p++)
    level = *p >= '0' && *p <= '9' ? level * 10 + (*p - '0') : StrongestLevel + 1;
  if (*value == '\0' || level < 1 || level > StrongestLevel) {
    char message[80];
    // At most 20 characters of the value are quoted, so the message fits its buffer. It then goes
    // to Refuse as an argument, not as the format, so a percent sign in it is printed as it is.
    snprintf(message, sizeof message, "--level takes 1 to %d, not %.20s", StrongestLevel, value);
    return Refuse("%s", message);
  }
  StrengthLevel = int16_t(level);
  return Continue;
}

int SetDraws(const char *) {
  drawsEndGames = true;
  return Continue;
}

// Declared ahead because the table below names it, while its body loops over that table.
int ShowHelp(const char *);

int ShowVersion(const char *) {
  printf("vgachess %s\n", VersionText);
  return 0;
}

}  // namespace

static_assert(StrongestLevel == 8, "the help of --level names the strongest level");
// A null value name marks an option that takes no value; its act is then called with a null
// pointer. A '\n' in a help text starts a further line in the same column.
const OptionRule OptionRules[] = {
    {"--player-minutes", "N", "the player's minutes (kept to 1 second..120 minutes)", SetPlayerMinutes},
    {"--computer-minutes", "N", "the computer's minutes (the same range)", SetComputerMinutes},
    {"--bonus", "N", "the player's bonus seconds per move (any number)", SetBonus},
    {"--record", "FILE", "append the games to FILE, not to weplayed.txt", SetRecord},
    {"--record-in-data-home", nullptr,
     "the record in $XDG_DATA_HOME/vgachess/weplayed.txt\n"
     "(default ~/.local/share/vgachess/), as from the menu",
     SetRecordInDataHome},
    {"--level", "N",
     "a weaker computer, for learning: 1 (weakest) to 8;\nwithout it the computer plays at its full strength",
     SetLevel},
    {"--draws", nullptr,
     "draws end a game: threefold repetition, the fifty-move\n"
     "rule, and too little material to mate (king against\n"
     "king, or king and one knight or bishop against king)",
     SetDraws},
    {"--help", nullptr, "show the options and the keys and exit", ShowHelp},
    {"--version", nullptr, "show the version and exit", ShowVersion},
};
const int OptionRuleCount = sizeof OptionRules / sizeof OptionRules[0];

const KeyHelp GameKeys[] = {
    {"F1", "new game"},
    {"F2", "switch sides (the computer moves at once if it is its turn)"},
    {"F3", "turn the board"},
    {"F4", "sound on / off"},
    {"F5", "show / hide the computer's analysis"},
    {"F6", "a hint: the computer's choice of your move, entered as if\nyou had chosen it (Enter plays it)"},
    {"F7", "take back your last move and the computer's reply\n(again for the moves before, to the game's start)"},
    {"arrow keys, Enter", "move the cursor; Enter on the from-, then on the to-square"},
    {"Q, R, B, N", "the piece a pawn promotes to, when asked"},
    {"Space",
     "while the computer thinks: play the best move found so far\n(the only key then: close the window to quit "
     "meanwhile)"},
    {"Esc", "quit"},
};
const int GameKeyCount = sizeof GameKeys / sizeof GameKeys[0];

namespace {

const char *const HelpBeforeOptions =
    "Usage: vgachess [OPTION]...\n"
    "Chess against the computer in a 640x480 window, played with the keyboard.\n"
    "Without options the three time-control questions are asked on the console;\n"
    "each time-control option below answers one of them; all three start it at once.\n"
    "\n"
    "Options:\n";

static_assert(RecordInUseExitCode == 200, "the help names the exit code of a record another game holds");
const char *const HelpExitCodes =
    "\n"
    "Exit codes: 0 quit, 1 no graphics, 2 bad option, 106 an answer is not a number,\n"
    "207 an answer is too large, 200 another vgachess is playing into the record,\n"
    "any other: the record's error number.\n";

// One row of the help: `left` in a column `width` wide, the help beside it, and a help's
// further lines (after '\n') under the first.
void PrintHelpRow(const char *left, int width, const char *help) {
  const char *line = help;
  for (;;) {
    const char *end = strchr(line, '\n');
    const int length = end ? int(end - line) : int(strlen(line));
    printf("  %-*s%.*s\n", width, left, length, line);
    if (!end) return;
    // The empty left column is still padded to the full width, which puts the further lines under
    // the first.
    left = "";
    line = end + 1;
  }
}

int ShowHelp(const char *) {
  fputs(HelpBeforeOptions, stdout);
  for (const OptionRule &rule : OptionRules) {
    char left[40];
    snprintf(left, sizeof left, "%s%s%s", rule.name, rule.valueName ? " " : "", rule.valueName ? rule.valueName : "");
    PrintHelpRow(left, 24, rule.help);
  }
  fputs("\nKeys:\n", stdout);
  for (const KeyHelp &key : GameKeys) PrintHelpRow(key.keys, 19, key.help);
  fputs(HelpExitCodes, stdout);
  return 0;
}

// The rule named by `argument`, either alone or as "--name=value" (then `inlineValue`
// points after the '=').
const OptionRule *FindRule(const char *argument, const char **inlineValue) {
  *inlineValue = nullptr;
  for (const OptionRule &rule : OptionRules) {
    const size_t length = strlen(rule.name);
    if (strncmp(argument, rule.name, length) != 0) continue;
    // A matching beginning is not enough: "--record-in-data-home" also starts with "--record", but
    // the '-' that follows is neither the end nor '=', so the search goes on to the longer name.
    if (argument[length] == '\0') return &rule;
    if (argument[length] == '=') {
      *inlineValue = argument + length + 1;
      return &rule;
    }
  }
  return nullptr;
}

int Refuse(const char *format, const char *name) {
  char what[4096], line[4200];  // an option longer than that is named by its beginning
  snprintf(what, sizeof what, format, name);
  snprintf(line, sizeof line, "vgachess: %s (vgachess --help lists the options)\n", what);
  ReportFailure(line);
  return BadOption;
}

}  // namespace

// Returns Continue when all arguments were taken, else the code to end with. The settings are
// reset first, so nothing from an earlier call remains.
int ParseOptions(int argc, char **argv) {
  startOptions = StartOptions{};
  recordPath = DefaultRecordPath;
  recordGiven = false;
  StrengthLevel = 0;
  drawsEndGames = false;
  for (int i = 1; i < argc; i++) {
    const char *value = nullptr;
    const OptionRule *rule = FindRule(argv[i], &value);
    if (!rule) return Refuse("unknown option %s", argv[i]);
    if (rule->valueName && !value) {
      if (i + 1 >= argc) return Refuse("%s needs a value", rule->name);
      // The next argument is taken whatever it looks like, so "--bonus -5" works, and "--bonus
      // --draws" makes "--draws" the bonus text.
      value = argv[++i];
    }
    if (!rule->valueName && value) return Refuse("%s takes no value", rule->name);
    const int code = rule->act(value);
    // The first code that stops wins: "--help" followed by an unknown option shows the help and
    // returns 0.
    if (code != Continue) return code;
  }
  // Checked after the loop, so the order of the two options does not matter. The flag is needed
  // because --record may name the default file itself.
  if (recordGiven && startOptions.recordInDataHome)
    return Refuse("%s and --record-in-data-home exclude each other", "--record");
  return Continue;
}
