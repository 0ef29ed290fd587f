/*
 * Holds the program's help once and renders it in two forms: Usage lays it out as plain text
 * broken by Wrap, and ManualPage writes roff source with the texts passed through RoffText.
 * ProgramHelp builds the Help on its first call and returns the same object afterwards. Both
 * renderers take the Help as a parameter and write its lists in the order they stand, through
 * AppendList and AppendRoffList, which leave out the heading of an empty list.
 */
#include "app/Help.h"

#include <algorithm>
#include <cctype>

#include "app/Languages.h"

namespace app {

namespace {

constexpr std::size_t kWidth = 80;
constexpr std::size_t kTermColumn = 22;

// `term` with the user's names in bold and the argument in italics, the way a manual page
// sets what is typed.
std::string RoffTerm(const HelpEntry& entry) {
  std::string term;
  std::string_view names = entry.term;
  while (!names.empty()) {
    const std::size_t comma = names.find(", ");
    // For the last name there is no comma, and substr takes npos as "to the end".
    std::string name(names.substr(0, comma));
    std::string escaped;
    // RoffText has to run before the hyphens are escaped, or it would escape the new backslashes
    // as well. An escaped hyphen is set as the minus a user types, so "-h, --help" becomes
    // "\fB\-h\fR, \fB\-\-help\fR".
    for (const char c : RoffText(name)) {
      if (c == '-') escaped += '\\';
      escaped += c;
    }
    term += "\\fB" + escaped + "\\fR";
    if (comma == std::string_view::npos) break;
    term += ", ";
    names.remove_prefix(comma + 2);
  }
  if (!entry.argument.empty()) term += " \\fI" + RoffText(entry.argument) + "\\fR";
  return term;
}

void AppendList(std::string& out, std::string_view heading, const std::vector<HelpEntry>& list) {
  if (list.empty()) return;
  out += "\n";
  out += heading;
  out += ":\n";
  for (const HelpEntry& entry : list) {
    std::string term = "  " + std::string(entry.term);
    if (!entry.argument.empty()) term += " " + std::string(entry.argument);
    // At least two spaces must part the term from its text. "  --data-dir DIR" has 16 characters
    // and is padded with 6 up to column 22; a term of more than 20 gets a line to itself, and the
    // text starts on the next. The test also keeps the unsigned subtraction below from wrapping
    // round.
    if (term.size() + 2 > kTermColumn) {
      out += term + "\n" + std::string(kTermColumn, ' ');
    } else {
      out += term + std::string(kTermColumn - term.size(), ' ');
    }
    out += Wrap(entry.text, kWidth, kTermColumn) + "\n";
  }
}

void AppendRoffList(std::string& out, std::string_view heading,
                    const std::vector<HelpEntry>& list) {
  if (list.empty()) return;
  out += ".SH " + std::string(heading) + "\n";
  // After .TP roff takes one line as the tag and sets what follows as its indented paragraph, so a
  // term must stay on one line.
  for (const HelpEntry& entry : list)
    out += ".TP\n" + RoffTerm(entry) + "\n" + RoffText(entry.text) + "\n";
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  // The lambda takes an unsigned char because toupper is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

}  // namespace

// The extern declarations in the header give these constants external linkage; a const at
// namespace scope would otherwise be local to this file.
const std::string_view kVersion = TICKROW_VERSION;
const std::string_view kReleaseDate = TICKROW_RELEASE_DATE;

std::string NoDisplayAdvice(std::string_view program) {
  // The program as one word of the shell, quoted where it holds anything but the characters
  // of a plain path.
  const bool plain = !program.empty() && std::all_of(program.begin(), program.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("/._-+").find(c) != std::string_view::npos;
  });
  std::string word;
  if (plain) {
    word = program;
  } else {
    // Inside single quotes the shell takes every character but the quote itself literally. A path
    // with a space stays one word, and an empty program becomes ''.
    word = "'";
    for (const char c : program) {
      if (c == '\'')
        word += "'\\''";  // the quoted text ends, the quote is escaped, and it goes on
      else
        word += c;
    }
    word += "'";
  }
  return "Without a display, run the game on a virtual one: xvfb-run -a " + word;
}

const Help& ProgramHelp() {
  // Help and its entries hold views, not strings, so the two texts put together at run time must
  // be static as well, and be built before the Help that points into them.
  static const std::string notes = NoDisplayAdvice("tickrow");
  static const std::string kLanguageOption = [] {
    std::string text = "play in the language CODE (en";
    const std::vector<std::string>& shipped = ShippedLanguages();
    // The last code is joined with " or ", those before it with commas: de and fr give "(en, de or
    // fr)".
    for (std::size_t i = 0; i < shipped.size(); ++i)
      text += (i + 1 == shipped.size() ? " or " : ", ") + shipped[i];
    return text + ") instead of the desktop's; it is not kept for the next time";
  }();
  static const Help help{
      .name = "tickrow",
      .summary = "noughts and crosses against the computer or a friend, and four in a row",
      .description =
          "Tickrow opens in its own window on a short intro, then the start screen. Noughts "
          "and crosses on a 3x3 board is played against the computer (easy, medium or hard) "
          "or a friend on the same device; four in a row on a 5x5 board is for two people. "
          "The options choose the players, the board, the sound and the players' names.",
      .options =
          {
              {"--data-dir", "DIR",
               "keep the settings in DIR instead of the usual per-user folder (for tests and "
               "portable use; the folder is made if missing)"},
              {"--renderer", "NAME",
               "draw with the software or the accelerated renderer (software, accelerated or "
               "automatic; by default software where the only GL is an emulation of a graphics "
               "card, accelerated on a real one)"},
              {"--language", "CODE", kLanguageOption},
              {"--reduced-motion", "",
               "show every change at once, without animations or fades (also where the "
               "desktop's own setting turns animations off: GNOME's enable-animations, or "
               "gtk-enable-animations in GTK's settings.ini)"},
              {"--print-settings", "", "print the stored settings and quit"},
              {"--measure-startup", "", "draw the first frame, print how long it took and quit"},
              {"--version", "", "print the version and quit"},
              {"-h, --help", "", "print this help and quit"},
          },
      .environment =
          {
              {"XDG_DATA_HOME", "",
               "the per-user data folder; the settings are kept in its tickrow folder"},
              {"TICKROW_RENDERER", "", "the renderer, as --renderer names it"},
              {"LANGUAGE, LC_ALL, LC_MESSAGES, LANG", "",
               "the language the game speaks, as every translated program reads them: the first "
               "set of LC_ALL, LC_MESSAGES and LANG, after the list in LANGUAGE (unless that "
               "locale is C); English where the game has none of them"},
          },
      .files =
          {
              {"~/.local/share/tickrow/", "",
               "the settings: Options.txt (players, board, sound, names) and GameSetting.txt "
               "(the difficulty)"},
          },
      .keys =
          "Click or tap to play; Tab or the arrow keys move the focus, Enter or Space "
          "presses; Escape is the back key (it leaves an edit first, and quits from the "
          "start and game screens); F11 switches full screen.",
      .notes = notes,
  };
  return help;
}

std::string Usage(const Help& help) {
  std::string out = "Usage: " + std::string(help.name) + " [options]\n\n";
  out += Wrap("Tickrow: " + std::string(help.summary) + ".", kWidth, 0) + "\n\n";
  out += Wrap(help.description, kWidth, 0) + "\n";
  AppendList(out, "Options", help.options);
  // The two spaces written here are the first line's indent; Wrap adds them to the later lines and
  // leaves 78 characters for words.
  out += "\nKeys:\n  " + Wrap(help.keys, kWidth, 2) + "\n";
  AppendList(out, "Environment", help.environment);
  AppendList(out, "Files", help.files);
  out += "\n" + Wrap(help.notes, kWidth, 0) + "\n";
  return out;
}

std::string ManualPage(std::string_view version, std::string_view date, const Help& help) {
  const std::string name(help.name);
  std::string out;
  // A line that starts with .\" is a roff comment, seen in the source but not on the page.
  // Requests count only at the start of a line, so each piece below ends with a newline.
  out += ".\\\" Made from the program's own help (app/Help.cpp); edit that, not this page.\n";
  // The arguments of .TH are title, section, date, source and manual name; the quotes keep those
  // with spaces whole.
  out += ".TH " + Upper(name) + " 6 \"" + std::string(date) + "\" \"Tickrow " +
         std::string(version) + "\" \"Games\"\n";
  // Hyphenation off, left-aligned: the options read as they are typed.
  out += ".nh\n.ad l\n";
  out += ".SH NAME\n" + name + " \\- " + RoffText(help.summary) + "\n";
  out += ".SH SYNOPSIS\n.B " + name + "\n[\\fIoptions\\fR]\n";
  out += ".SH DESCRIPTION\n" + RoffText(help.description) + "\n";
  AppendRoffList(out, "OPTIONS", help.options);
  out += ".SH KEYS\n" + RoffText(help.keys) + "\n";
  AppendRoffList(out, "ENVIRONMENT", help.environment);
  AppendRoffList(out, "FILES", help.files);
  out += ".SH NOTES\n" + RoffText(help.notes) + "\n";
  return out;
}

std::string RoffText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  // Added after the loop, so that its backslash is not escaped in turn. \& prints nothing but
  // moves the control character off the start of the line: ".ad" becomes "\&.ad". Only the first
  // character is looked at, so the text must be a single line.
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

std::string Wrap(std::string_view words, std::size_t width, std::size_t indent) {
  // With an indent as wide as the width or wider, the room is 1 rather than an unsigned underflow,
  // and each word gets its own line.
  const std::size_t room = width > indent ? width - indent : 1;
  std::string out;
  std::size_t line = 0;
  while (!words.empty()) {
    // Runs of spaces count as one break, and spaces at the end are dropped.
    const std::size_t start = words.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    words.remove_prefix(start);
    const std::string_view word = words.substr(0, words.find(' '));
    words.remove_prefix(word.size());
    // `line` counts what stands on the current line without its indent. With a room of 58 and 50
    // used, a word of 7 still fits (50 + 1 + 7) and one of 8 does not. A word longer than the room
    // is written whole, and the test for 0 keeps an empty line from going before it.
    if (line > 0 && line + 1 + word.size() > room) {
      out += "\n" + std::string(indent, ' ');
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out += word;
    line += word.size();
  }
  return out;
}

}  // namespace app
