// A program field split into an argument vector by shell word rules, with no shell: quotes
// group, backslashes escape, nothing is expanded; a field naming an existing file is that file.
#include "platform/command_words.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace vixa::platform {
namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandWords, ShellWordRulesWithoutExpansion) {
  const struct {
    const char* text;
    Words words;
  } cases[] = {
      {"", {}},
      {" \t \n ", {}},
      {"backup.sh", {"backup.sh"}},
      {"backup.sh --now", {"backup.sh", "--now"}},
      {"  /opt/bin/backup.sh   --now\t-v  ", {"/opt/bin/backup.sh", "--now", "-v"}},
      // Quotes group words; quoted and plain parts of one word join.
      {"\"/opt/my tools/backup.sh\" --now", {"/opt/my tools/backup.sh", "--now"}},
      {"'/opt/my tools/backup.sh' --now", {"/opt/my tools/backup.sh", "--now"}},
      {"/opt/my\\ tools/backup.sh --now", {"/opt/my tools/backup.sh", "--now"}},
      {"--label=\"two words\"", {"--label=two words"}},
      {"a'b c'\"d e\"f", {"ab cd ef"}},
      // Empty quotes make an empty word.
      {"prog \"\" ''", {"prog", "", ""}},
      // Single quotes keep everything, backslashes too.
      {"prog 'a\\b \"c\"'", {"prog", "a\\b \"c\""}},
      // In double quotes a backslash escapes only " \ $ ` and a newline.
      {"prog \"a\\\"b\" \"c\\\\d\" \"e\\$f\" \"g\\`h\" \"i\\nj\"",
       {"prog", "a\"b", "c\\d", "e$f", "g`h", "i\\nj"}},
      {"prog \"one\\\ntwo\"", {"prog", "onetwo"}},
      // Outside quotes a backslash takes the next character as it is; backslash-newline joins.
      {"prog \\\"x\\' \\\\ \\a", {"prog", "\"x'", "\\", "a"}},
      {"prog one\\\ntwo", {"prog", "onetwo"}},
      // Nothing is expanded, substituted, globbed or taken as an operator.
      {"prog $HOME ${HOME} ~ *.log", {"prog", "$HOME", "${HOME}", "~", "*.log"}},
      {"prog $(rm -rf x) `id`", {"prog", "$(rm", "-rf", "x)", "`id`"}},
      {"prog \"$(id)\" '`id`'", {"prog", "$(id)", "`id`"}},
      {"prog a;b c|d e&f #g >h", {"prog", "a;b", "c|d", "e&f", "#g", ">h"}},
      // UTF-8 passes through untouched.
      {"备份.sh \"全部 数据\"", {"备份.sh", "全部 数据"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const CommandWords w = SplitCommandWords(c.text);
    EXPECT_EQ(w.error, CommandWordsError::None);
    EXPECT_EQ(w.words, c.words);
  }
}

TEST(SplitCommandWords, UnclosedQuotesAndATrailingBackslashAreRefused) {
  const struct {
    const char* text;
    CommandWordsError error;
  } cases[] = {
      {"prog 'open", CommandWordsError::OpenSingleQuote},
      {"'", CommandWordsError::OpenSingleQuote},
      {"prog \"open", CommandWordsError::OpenDoubleQuote},
      {"prog \"a\\\"", CommandWordsError::OpenDoubleQuote},
      {"prog \"it's\" 'x", CommandWordsError::OpenSingleQuote},
      {"prog \\", CommandWordsError::TrailingBackslash},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const CommandWords w = SplitCommandWords(c.text);
    EXPECT_EQ(w.error, c.error);
    EXPECT_TRUE(w.words.empty());
  }
}

class ProgramCommandWordsTest : public ::testing::Test {
 protected:
  std::string Touch(const std::string& name) {
    const auto path = dir_ / name;
    std::ofstream(path) << "#!/bin/sh\n";
    return path.string();
  }
  vixa::test::ScratchDir scratch_{"vixa_words"};
  const std::filesystem::path dir_ = scratch_.Path();
};

TEST_F(ProgramCommandWordsTest, ATextNamingAnExistingFileIsThatFileAlone) {
  const std::string spaced = Touch("run me --now.sh");
  const std::string quoted = Touch("it's \"here\".sh");
  const std::string plain = Touch("backup.sh");
  const struct {
    std::string text;
    Words words;
  } cases[] = {
      {spaced, {spaced}},
      {quoted, {quoted}},
      {plain + " --now", {plain, "--now"}},
      {"\"" + spaced + "\" -v", {spaced, "-v"}},
      // A folder is no program: its text is split.
      {dir_.string() + " x", {dir_.string(), "x"}},
      // A text that names nothing is split, whether or not its words exist.
      {(dir_ / "run me").string(), {(dir_ / "run").string(), "me"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const CommandWords w = ProgramCommandWords(c.text);
    EXPECT_EQ(w.error, CommandWordsError::None);
    EXPECT_EQ(w.words, c.words);
  }
  EXPECT_TRUE(ProgramCommandWords("").words.empty());
  EXPECT_EQ(ProgramCommandWords((dir_ / "missing 'x").string()).error,
            CommandWordsError::OpenSingleQuote);
}

}  // namespace
}  // namespace vixa::platform
