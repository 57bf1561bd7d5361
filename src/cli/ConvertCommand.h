#pragma once
// The batch command qorvex-convert: race text in, memo files out, through
// the same conversion engine as the Exec button.

#include <iosfwd>
#include <string>
#include <vector>

namespace qorvex {

// The language of the command's messages: Japanese from the window's
// catalogue, or English.
enum class Language { English, Japanese };

// From the locale variables (LC_ALL, LC_MESSAGES, LANG; null when unset):
// Japanese when the first one set starts with "ja".
Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);

// Runs the command. `args` are the arguments after the program name, as
// UTF-8; `in` is standard input; messages to `out` and `err` are UTF-8.
// Returns the exit status: 0 done, 1 failure, 2 usage error.
int RunConvertCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err, Language language = Language::English);

// The race text as CP932 lines, decoded as any outside text is
// (ShiftJisFromTextBytes). CR LF or LF ends a line. Throws OutsideTextError
// naming the line of a character that has no Shift-JIS form, or of a NUL
// byte (no race text holds one).
std::vector<std::string> RaceTextLines(const std::string& bytes);

// CP932 text as UTF-8 for a message; bytes that do not convert are shown as
// \xNN.
std::string MessageUtf8(const std::string& cp932Text);

} // namespace qorvex
