// The keys and the options have one source, the tables of play/options.cpp: `vgachess
// --help` prints them, and the README's tables and the manual page's lists must hold the
// same entries, each beginning with its row's help (further words may follow). The README
// stays a page for players.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "play/play.h"
#include "tests/child_process.h"

namespace {

std::string FileText(const std::string &relative) {
  std::ifstream in(std::string(VGACHESS_SOURCE_DIR) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Text as it reads: no roff escapes or Markdown marks, blanks folded, in lower case.
std::string Plain(const std::string &text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == 'f' && i + 2 < text.size()) {
        i += 2;  // a font change
      } else {
        if (next == '-') plain += '-';  // \- a hyphen; \& and the rest are nothing
        i++;
      }
      continue;
    }
    if (text[i] == '`' || text[i] == '*') continue;
    const char c = char(tolower(static_cast<unsigned char>(text[i])));
    if (isspace(static_cast<unsigned char>(c))) {
      if (!plain.empty() && plain.back() != ' ') plain += ' ';
    } else {
      plain += c;
    }
  }
  while (!plain.empty() && plain.back() == ' ') plain.pop_back();
  return plain;
}

// A roff line as it reads: a font macro's words, alternating ones (.BR, .BI, ...) joined,
// quoted words kept whole.
std::string RoffLine(const std::string &line) {
  if (line.empty() || line[0] != '.') return line;
  const size_t space = line.find(' ');
  const std::string macro = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
  std::vector<std::string> words;
  for (size_t i = space == std::string::npos ? line.size() : space; i < line.size();) {
    if (line[i] == ' ') {
      i++;
    } else if (line[i] == '"') {
      const size_t end = line.find('"', i + 1);
      words.push_back(line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
      i = end == std::string::npos ? line.size() : end + 1;
    } else {
      const size_t end = line.find(' ', i);
      words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
      i = end == std::string::npos ? line.size() : end;
    }
  }
  std::string text;
  const bool alternating = macro.size() == 2;
  for (size_t i = 0; i < words.size(); i++) text += (i && !alternating ? " " : "") + words[i];
  return text;
}

// The term of each entry of a manual page's section and its text, in order.
std::vector<std::pair<std::string, std::string>> ManualEntries(const std::string &section) {
  std::vector<std::pair<std::string, std::string>> entries;
  const std::vector<std::string> lines = Lines(FileText("packaging/vgachess.6"));
  bool inside = false, inText = false;
  for (size_t i = 0; i < lines.size(); i++) {
    const std::string &line = lines[i];
    if (line.rfind(".SH", 0) == 0) {
      inside = Plain(RoffLine(".B " + line.substr(3))) == Plain(section);
      inText = false;
    } else if (!inside) {
      continue;
    } else if (line == ".TP" && i + 1 < lines.size()) {
      entries.push_back({Plain(RoffLine(lines[++i])), ""});
      inText = true;
    } else if (line == ".PP" || line == ".IP") {
      inText = false;
    } else if (inText) {
      entries.back().second = Plain(entries.back().second + " " + RoffLine(line));
    }
  }
  return entries;
}

// The rows of the README's table under `heading`: the first cell and the second.
std::vector<std::pair<std::string, std::string>> ReadmeRows(const std::string &heading) {
  std::vector<std::pair<std::string, std::string>> rows;
  bool inside = false;
  int tableLine = 0;
  for (const std::string &line : Lines(FileText("README.md"))) {
    if (line.rfind("## ", 0) == 0) inside = line == "## " + heading;
    if (!inside) continue;
    if (line.rfind("|", 0) != 0) {
      if (tableLine > 0) break;  // the first table under the heading has ended
      continue;
    }
    if (++tableLine <= 2) continue;  // its head and the line under it
    const size_t second = line.find('|', 1), third = line.find('|', second + 1);
    rows.push_back({Plain(line.substr(1, second - 1)), Plain(line.substr(second + 1, third - second - 1))});
  }
  return rows;
}

struct SourceRow {
  std::string name, help;
};

std::vector<SourceRow> KeyRows() {
  std::vector<SourceRow> rows;
  for (int i = 0; i < GameKeyCount; i++) rows.push_back({GameKeys[i].keys, GameKeys[i].help});
  return rows;
}

std::vector<SourceRow> OptionRows() {
  std::vector<SourceRow> rows;
  for (int i = 0; i < OptionRuleCount; i++) {
    const OptionRule &rule = OptionRules[i];
    rows.push_back({std::string(rule.name) + (rule.valueName ? std::string(" ") + rule.valueName : ""), rule.help});
  }
  return rows;
}

// The entries must be the source's rows, in order, each text beginning with the row's help.
void ExpectTheSourcesEntries(const std::vector<SourceRow> &source,
                             const std::vector<std::pair<std::string, std::string>> &entries, const char *where) {
  SCOPED_TRACE(where);
  ASSERT_EQ(entries.size(), source.size()) << "one entry a row of the table";
  for (size_t i = 0; i < source.size(); i++) {
    EXPECT_EQ(entries[i].first, Plain(source[i].name));
    const std::string help = Plain(source[i].help);
    EXPECT_EQ(entries[i].second.substr(0, help.size()), help) << source[i].name;
  }
}

TEST(Docs, TheReadmeAndTheManualPageHoldTheKeysAndOptionsOfTheSource) {
  ExpectTheSourcesEntries(KeyRows(), ReadmeRows("How to play"), "README, keys");
  ExpectTheSourcesEntries(OptionRows(), ReadmeRows("Options"), "README, options");
  ExpectTheSourcesEntries(KeyRows(), ManualEntries("KEYS"), "vgachess.6, keys");
  ExpectTheSourcesEntries(OptionRows(), ManualEntries("OPTIONS"), "vgachess.6, options");
}

// The help is printed from the same rows.
TEST(Docs, TheHelpPrintsEveryRow) {
  ChildOptions options;
  options.arguments = {"--help"};
  const ChildRun help = RunChild(VGACHESS_BINARY, options, "", 10000);
  ASSERT_EQ(help.exitCode, 0);
  const std::string printed = Plain(help.output);
  for (const std::vector<SourceRow> &rows : {KeyRows(), OptionRows()})
    for (const SourceRow &row : rows)
      EXPECT_NE(printed.find(Plain(row.name) + " " + Plain(row.help)), std::string::npos) << row.name;
}

// The checker itself: a help that the page does not begin with, a missing entry and a
// wrongly named one are each caught.
TEST(Docs, AnEntryThatDiffersFromTheSourceIsCaught) {
  const std::vector<SourceRow> source = {{"F1", "new game"}, {"arrow keys, Enter", "move the cursor"}};
  EXPECT_EQ(Plain(RoffLine(".BR \"arrow keys\" \", \" Enter")), "arrow keys, enter");
  EXPECT_EQ(Plain(RoffLine(".BI \\-\\-bonus \" N\"")), "--bonus n");
  EXPECT_EQ(Plain("| `--record FILE` |"), "| --record file |");
  const std::vector<std::pair<std::string, std::string>> faults[] = {
      {{"f1", "a new game"}, {"arrow keys, enter", "move the cursor"}},
      {{"f1", "new game"}},
      {{"f2", "new game"}, {"arrow keys, enter", "move the cursor"}},
  };
  for (const auto &entries : faults) {
    ::testing::TestPartResultArray failures;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      ExpectTheSourcesEntries(source, entries, "probe");
    }
    EXPECT_GT(failures.size(), 0) << "a fault went through";
  }
}

// A page for players: the developers' matters have their own pages under docs/.
TEST(Docs, TheReadmeIsShort) { EXPECT_LE(Lines(FileText("README.md")).size(), 150u); }

}  // namespace
