#pragma once
// Checks and helpers on the editor's display rows, shared by every editor
// test. CheckRows is the one invariant check the randomized tests call after
// each step.

#include "editor/KelEdit.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace qorvex {

// Positions in test failures, as "(row r, col c)" and "(line l, offset o)".
void PrintTo(const DisplayPos& p, std::ostream* os);
void PrintTo(const LogicalPos& p, std::ostream* os);
void PrintTo(const DisplayRange& r, std::ostream* os);

} // namespace qorvex

namespace qorvex::test {

// Stored row forms: a row ended by a line break, and the final row.
inline std::string Hard(std::string_view text) {
    return std::string(text) + "\r\n";
}
inline std::string Final(std::string_view text) {
    return std::string(text) + std::string("\0\0", 2);
}

// Pixel width of a text; the headless metrics by default.
using WidthFn = std::function<int(std::string_view)>;

// The rows of one logical line (terminator included) by the cut rule, written
// out step by step without the editor's code. A row that cannot hold even one
// character takes one (a terminator is one unit).
std::vector<std::string> ReferenceRows(std::string_view line, int column, bool autoWrap,
                                       int textAreaWidth, const WidthFn& width = {});

// The logical lines of the editor's text, each with its terminator.
std::vector<std::string> LogicalLines(const TKelEdit& ed);

// The whole text with CR LF line breaks and without the final terminator.
std::string PlainText(const TKelEdit& ed);

// The selected text as Copy takes it; the caret stays where it is.
std::string SelectedText(TKelEdit& ed);

// "line 0" to "line n-1" joined by CR LF: a text of n short rows.
std::string NumberedLines(int n);

// Rows of a text given with CR LF line breaks, one row per logical line.
std::vector<std::string> UnwrappedRows(std::string_view text);

// Replaces the editor's text (CR LF line breaks, no final terminator), lays
// it out in the editor's wrap mode and puts caret and anchor at the start.
void SetText(TKelEdit& ed, std::string_view text);

// The invariants of the row store: at least one row; exactly the last row
// ends with NUL NUL; without wrapping every other row ends with CR LF; CR,
// LF and NUL only in terminators; with wrapping the rows equal a fresh
// layout of the text; caret and anchor lie inside the text on character
// boundaries.
::testing::AssertionResult CheckRows(const TKelEdit& ed, const WidthFn& width = {});

// A display position on a character boundary inside the text (a position
// at the end of a soft row counts as inside).
bool ValidPosition(const TKelEdit& ed, std::int32_t col, std::int32_t row);

} // namespace qorvex::test
