// The bench's node count is the search's signature, and the protocol front end's page
// (docs/uci.md) states it: any change of the search's behaviour must be deliberate and
// update both.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The number after the first "Nodes searched: " in `text`, or -1.
long long NodesSearched(const std::string &text) {
  const std::string label = "Nodes searched: ";
  size_t at = text.find(label);
  if (at == std::string::npos) return -1;
  return std::stoll(text.substr(at + label.size()));
}

TEST(BenchSignature, TheDocumentationStatesTheBenchNodeCount) {
  std::ifstream page(std::string(VGACHESS_SOURCE_DIR) + "/docs/uci.md");
  const std::string documented((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  FILE *bench = popen(VGACHESS_UCI_BINARY " bench", "r");
  ASSERT_NE(bench, nullptr);
  std::string output;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, bench)) > 0) output.append(buffer, got);
  ASSERT_EQ(pclose(bench), 0) << output;
  const long long measured = NodesSearched(output);
  ASSERT_GT(measured, 0) << output;
  EXPECT_EQ(NodesSearched(documented), measured) << "the search's behaviour changed; if that is meant, put the "
                                                    "new count in docs/uci.md";
}

}  // namespace
