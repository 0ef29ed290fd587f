/*
 * Holds the help to its two printed forms and to the command line it describes. A small help built
 * here is laid out as usage text and as a manual page, each compared whole, so that one changed
 * space fails. The program's real help is instead put through the command line parser name by
 * name, and its notes are compared with the advice given without a display.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Help.h"

namespace {

// A small help that has each kind of thing the layout must handle: a term with an argument, a
// term too long for its column, two names for one option, text that wraps, roff's own
// characters.
const app::Help& SmallHelp() {
  // With no files listed, neither layout expected below has a heading for them.
  static const app::Help help{
      .name = "game",
      .summary = "a game",
      .description = ".starts with a dot and holds a back\\slash",
      .options = {{"--dir", "DIR", "keep things in DIR"},
                  {"--a-rather-long-option", "", "one"},
                  {"-h, --help", "", "print this help and quit"}},
      .environment = {{"GAME_DATA", "", "where the game keeps its things"}},
      .files = {},
      .keys = "Click to play.",
      .notes = "Have fun.",
  };
  return help;
}

TEST(Help, TextLinesUpTheTermsAndWrapsTheRest) {
  // Descriptions start after 22 characters. "  --dir DIR" takes 11 and is padded with 11 spaces; "
  // --a-rather-long-option" takes 24, so its description moves to the next line, behind 22 spaces.
  EXPECT_EQ(app::Usage(SmallHelp()),
            "Usage: game [options]\n"
            "\n"
            "Tickrow: a game.\n"
            "\n"
            ".starts with a dot and holds a back\\slash\n"
            "\n"
            "Options:\n"
            "  --dir DIR           keep things in DIR\n"
            "  --a-rather-long-option\n"
            "                      one\n"
            "  -h, --help          print this help and quit\n"
            "\n"
            "Keys:\n"
            "  Click to play.\n"
            "\n"
            "Environment:\n"
            "  GAME_DATA           where the game keeps its things\n"
            "\n"
            "Have fun.\n");
}

TEST(Help, ManualPageSetsTheSameEntriesInRoff) {
  // Roff takes a line that begins with a dot as a request, so the description's first dot is
  // guarded by \&. The backslash becomes \e and the hyphens of option names become \-.
  EXPECT_EQ(app::ManualPage("2.5.1", "2030-01-31", SmallHelp()),
            ".\\\" Made from the program's own help (app/Help.cpp); edit that, not this page.\n"
            ".TH GAME 6 \"2030-01-31\" \"Tickrow 2.5.1\" \"Games\"\n"
            ".nh\n"
            ".ad l\n"
            ".SH NAME\n"
            "game \\- a game\n"
            ".SH SYNOPSIS\n"
            ".B game\n"
            "[\\fIoptions\\fR]\n"
            ".SH DESCRIPTION\n"
            "\\&.starts with a dot and holds a back\\eslash\n"
            ".SH OPTIONS\n"
            ".TP\n"
            "\\fB\\-\\-dir\\fR \\fIDIR\\fR\n"
            "keep things in DIR\n"
            ".TP\n"
            "\\fB\\-\\-a\\-rather\\-long\\-option\\fR\n"
            "one\n"
            ".TP\n"
            "\\fB\\-h\\fR, \\fB\\-\\-help\\fR\n"
            "print this help and quit\n"
            ".SH KEYS\n"
            "Click to play.\n"
            ".SH ENVIRONMENT\n"
            ".TP\n"
            "\\fBGAME_DATA\\fR\n"
            "where the game keeps its things\n"
            ".SH NOTES\n"
            "Have fun.\n");
}

struct WrapCase {
  const char* words;
  std::size_t width;
  std::size_t indent;
  const char* wrapped;
};

// Cases show up in test names as their words and widths.
void PrintTo(const WrapCase& c, std::ostream* out) {
  *out << '"' << c.words << "\" in " << c.width << " from " << c.indent;
}

class Wrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksBetweenWordsWithinTheWidth) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(app::Wrap(c.words, c.width, c.indent), c.wrapped);
}

// "one two" is 7 characters and still fits a width of 7. "unbreakable", with 11, is kept whole on
// its own line although the width is 6. The indent goes before the second line, not the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    testing::Values(WrapCase{"one two three", 80, 0, "one two three"},
                    WrapCase{"one two three", 9, 2, "one two\n  three"},
                    WrapCase{"one two three", 7, 0, "one two\nthree"},
                    WrapCase{"a unbreakable word", 6, 0, "a\nunbreakable\nword"},
                    WrapCase{"  spaced   out  ", 80, 0, "spaced out"}, WrapCase{"", 10, 2, ""}));

// Every option the help names is one the program takes, with its argument where it needs one.
TEST(Help, EveryOptionItDescribesIsTaken) {
  for (const app::HelpEntry& option : app::ProgramHelp().options) {
    std::string_view names = option.term;
    while (!names.empty()) {
      const std::size_t comma = names.find(", ");
      // For "-h, --help" the first pass takes "-h"; at the last name comma is npos, and substr
      // takes all that is left.
      std::vector<std::string> line{std::string(names.substr(0, comma))};
      if (!option.argument.empty()) line.emplace_back("value");
      EXPECT_TRUE(app::ParseCommandLine(line)) << line.front();
      if (!option.argument.empty()) {
        EXPECT_FALSE(app::ParseCommandLine({line.front()})) << line.front() << " without value";
      }
      // npos + 2 wraps round to 1, so without this the loop would go on with the last name less
      // its first character.
      if (comma == std::string_view::npos) break;
      names.remove_prefix(comma + 2);
    }
  }
  // If the parser took unknown names too, the loop above would prove nothing.
  EXPECT_FALSE(app::ParseCommandLine({"--no-such-option"}));
}

// The advice without a display is a command the shell runs as it stands, whatever the path
// the program was started by; the help names the installed program.
TEST(Help, NoDisplayAdviceNamesTheProgramAsOneWordOfTheShell) {
  const std::string prefix = "Without a display, run the game on a virtual one: xvfb-run -a ";
  const struct {
    const char* program;
    const char* word;
  } cases[] = {
      {"tickrow", "tickrow"},
      {"build-play/app/tickrow", "build-play/app/tickrow"},
      {"../tickrow+1.0/build_2/app/tickrow", "../tickrow+1.0/build_2/app/tickrow"},
      {"/home/me/my games/tickrow", "'/home/me/my games/tickrow'"},
      {"/home/me/it's $HOME/tickrow", "'/home/me/it'\\''s $HOME/tickrow'"},
  };
  // A path with a space or $ is put in single quotes, where the shell expands nothing. A single
  // quote inside closes them, is written as \' and opens them again: it's becomes 'it'\''s'.
  for (const auto& c : cases) EXPECT_EQ(app::NoDisplayAdvice(c.program), prefix + c.word);
  EXPECT_EQ(app::ProgramHelp().notes, prefix + "tickrow");
}

TEST(CommandLine, ReducedMotionIsAskedForByItsFlagAlone) {
  EXPECT_FALSE(app::ParseCommandLine({})->reducedMotion);
  EXPECT_TRUE(app::ParseCommandLine({"--reduced-motion"})->reducedMotion);
  // A value attached to the flag is refused, not ignored.
  EXPECT_FALSE(app::ParseCommandLine({"--reduced-motion=yes"}));
}

}  // namespace
