#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// One line of a list in the help: an option with its argument, an environment variable or a
// file, and what it does. `term` holds the names a user types, comma-separated ("-h, --help");
// `argument` the value that follows, if any.
struct HelpEntry {
  std::string_view term;
  std::string_view argument;
  std::string_view text;
};

// Everything the program says about how to run it, written once. `--help` prints it as text
// and the manual page is made from it, so the two never disagree: a new option or variable is
// one more entry in a list here.
struct Help {
  std::string_view name;
  std::string_view summary;
  std::string_view description;
  std::vector<HelpEntry> options;
  std::vector<HelpEntry> environment;
  std::vector<HelpEntry> files;
  std::string_view keys;
  std::string_view notes;
};

const Help& ProgramHelp();

// The game's version and the date it was released, both set once in the build (the project's
// version in CMake).
extern const std::string_view kVersion;
extern const std::string_view kReleaseDate;

// What to do without a display, with the command that starts the program as `program`: the
// help names it as installed ("tickrow"), the program itself by the path it was started with,
// so that the command runs from where the player is (a build folder, say), too.
std::string NoDisplayAdvice(std::string_view program);

// The help as `--help` prints it, wrapped to a terminal's width.
std::string Usage(const Help& help = ProgramHelp());

// The help as a manual page in section 6 (games), in the man macros of roff.
std::string ManualPage(std::string_view version, std::string_view date,
                       const Help& help = ProgramHelp());

// `text` made safe to stand in a roff text line: backslashes escaped, and a line that would
// start with a control character ('.' or '\'') protected.
std::string RoffText(std::string_view text);

// `words` broken into lines of at most `width` characters where a word allows, each line but
// the first preceded by `indent` spaces (the caller has written the first line's).
std::string Wrap(std::string_view words, std::size_t width, std::size_t indent);

}  // namespace app
