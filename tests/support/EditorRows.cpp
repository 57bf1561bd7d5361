/*
 * Works out by a plain layout from scratch which rows a text should break into, and compares the
 * editor's stored rows with the result. Text goes in through UnwrappedRows, which makes one row
 * per line, and SetText, which stores them and has the editor wrap them if wrapping was on.
 * CheckRows goes the other way: LogicalLines joins the stored rows into whole lines, and
 * ReferenceRows breaks those afresh. This works because rows carry their own line ends, CR LF or
 * the final NUL NUL, so joining rows loses nothing.
 */
#include "EditorRows.h"

#include "HeadlessHost.h"
#include "linestore/RowFormat.h"
#include "platform/cp932.h"

#include <algorithm>
#include <sstream>

namespace qorvex {

// GoogleTest finds PrintTo through the namespace of its argument, so these overloads must stay in
// qorvex rather than qorvex::test.
void PrintTo(const DisplayPos& p, std::ostream* os) {
    *os << "(row " << p.Row << ", col " << p.Col << ")";
}

void PrintTo(const LogicalPos& p, std::ostream* os) {
    *os << "(line " << p.Line << ", offset " << p.Offset << ")";
}

void PrintTo(const DisplayRange& r, std::ostream* os) {
    PrintTo(r.Start, os);
    *os << " .. ";
    PrintTo(r.End, os);
}

} // namespace qorvex

namespace qorvex::test {
namespace {

std::string Expand(std::string_view s, int tabWidth) {
    // By characters: a tab byte can be the trail of a double-byte character.
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = cp932::CharLengthAt(s, i);
        if (n == 1 && s[i] == '\t') {
            // Fills up to the next multiple of tabWidth, counted in output bytes. With width 6, a
            // tab after "ab" adds 4 spaces, and one already at a multiple adds 6.
            out.append(static_cast<std::size_t>(tabWidth) - out.size() % tabWidth, ' ');
        } else {
            out.append(s.substr(i, n));
        }
        i += n;
    }
    return out;
}

std::string Escaped(std::string_view s) {
    std::ostringstream out;
    out << '"';
    // The bytes are taken as unsigned so that those above 0x7F give a table index of 0 to 15 after
    // the shift. A CR comes out as \x0D.
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out << c;
        } else {
            static const char* hex = "0123456789ABCDEF";
            out << "\\x" << hex[c >> 4] << hex[c & 15];
        }
    }
    out << '"';
    return out.str();
}

} // namespace

// Breaks one logical line, its line end included, by taking the longest fitting prefix again and
// again. The rows joined together give the line back, and an empty line gives no rows.
std::vector<std::string> ReferenceRows(std::string_view line, int column, bool autoWrap,
                                       int textAreaWidth, const WidthFn& width) {
    // An empty width function falls back to the headless host's own measuring.
    const WidthFn measure = width ? width : WidthFn(&HeadlessHost::Width);
    std::vector<std::string> rows;
    std::string_view rest = line;
    while (!rest.empty()) {
        const int len = static_cast<int>(rest.size());
        // The longest prefix that fits. Fitting only gets harder as the prefix
        // grows, so a binary search finds it and a long line stays linear.
        const auto fits = [&](int n) {
            // The column limit counts expanded bytes, so a double-byte character takes two
            // columns. The prefix may cut a character in half here; the steps after the search
            // mend that.
            const std::string p = Expand(rest.substr(0, static_cast<std::size_t>(n)), 6);
            return static_cast<int>(p.size()) <= column &&
                   !(autoWrap && measure(p) > textAreaWidth);
        };
        int n = 0;
        // Each byte expands to at least one column, so no prefix longer than `column` can fit. n
        // stays 0 when not even the first byte does.
        for (int lo = 1, hi = std::min(len, column); lo <= hi;) {
            const int mid = lo + (hi - lo) / 2;
            if (fits(mid)) {
                n = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // The cut is adjusted only when something remains after it; a remainder that fits whole is
        // taken as it is.
        if (n < len) {
            // A line end is never split. With column 4, "abc" plus CR LF first fits 4 bytes,
            // ending in the CR; stepping back gives the row "abc", and CR LF becomes a row of its
            // own.
            if (n > 0 && (rest[n - 1] == '\r' || rest[n - 1] == '\0')) {
                --n;
            }
            // A lead byte at the cut goes to the next row with its trail byte: with column 5,
            // three double-byte characters give 4 bytes, not 5.
            if (n > 0 &&
                cp932::ByteTypeAt(rest, static_cast<std::size_t>(n - 1)) == cp932::ByteType::Lead) {
                --n;
            }
            // Something must be taken, or the loop would never end. A tab at column limit 4
            // expands to 6 and does not fit, yet it still becomes a row by itself.
            if (n == 0) {
                // The first character alone.
                if (rest[0] == '\r' || rest[0] == '\0') {
                    n = std::min(2, len);
                } else {
                    n = cp932::ByteTypeAt(rest, 0) == cp932::ByteType::Lead ? 2 : 1;
                }
            }
        }
        rows.emplace_back(rest.substr(0, static_cast<std::size_t>(n)));
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    return rows;
}

std::vector<std::string> LogicalLines(const TKelEdit& ed) {
    std::vector<std::string> lines;
    std::string current;
    for (const std::string_view row : ed.Doc().Lines.Items()) {
        current += row;
        if (HasLineEnd(row)) {
            lines.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next line
            // is gathered.
            current.clear();
        }
    }
    // Rows left without a line end still come back as a line, so a damaged store loses no text
    // here.
    if (!current.empty()) {
        lines.push_back(std::move(current));
    }
    return lines;
}

std::string PlainText(const TKelEdit& ed) {
    std::string text;
    for (const std::string_view row : ed.Doc().Lines.Items()) {
        text += row;
    }
    // The length is tested first because size() - 2 would wrap around on a shorter text and make
    // compare throw.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, FinalRowEnd) == 0) {
        text.resize(text.size() - 2);
    }
    return text;
}

std::string SelectedText(TKelEdit& ed) {
    // Reading a whole-text selection moves the caret to the text's end; it
    // goes back, as Copy puts it back.
    const std::int32_t row = ed.Doc().FCaret.Row;
    const std::int32_t col = ed.Doc().FCaret.Col;
    std::string text;
    ed.GetSelText(text);
    ed.Doc().FCaret.Row = row;
    ed.Doc().FCaret.Col = col;
    return text;
}

std::vector<std::string> UnwrappedRows(std::string_view text) {
    std::vector<std::string> rows;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find("\r\n", from);
        if (at == std::string_view::npos) {
            // The rest after the last break always becomes a row, so the result is never empty:
            // "a", CR LF, "b" gives two rows, and a text that is empty or ends in CR LF gives a
            // last row of just the terminator.
            rows.push_back(std::string(text.substr(from)) + std::string(FinalRowEnd));
            return rows;
        }
        rows.emplace_back(text.substr(from, at + 2 - from));
        from = at + 2;
    }
}

void SetText(TKelEdit& ed, std::string_view text) {
    // The flag is read before it is cleared below; cleared, it matches the unwrapped rows until
    // ChangeWrapMode lays them out.
    const bool wrap = ed.Doc().FWordWrap;
    ed.Doc().Lines.Assign(UnwrappedRows(text));
    ed.Doc().FWordWrap = false;
    // Old positions could lie beyond the new text, so they all go back to the start. Unlike
    // EditorFixture::SetText, this does not call ResetState.
    ed.Doc().FCaret.Row = ed.Doc().FCaret.Col = ed.Doc().FAnchor.Row = ed.Doc().FAnchor.Col = 0;
    ed.Doc().FSelEnd.Row = ed.Doc().FSelEnd.Col = ed.Doc().FPrevEnd.Row = ed.Doc().FPrevEnd.Col = 0;
    ed.View().FTopRow = 0;
    ed.View().FScrollX = 0;
    if (wrap) {
        ed.ChangeWrapMode(true);
    }
}

// Takes the column before the row, the reverse of the order in DisplayPos output. A position may
// stand after the last character but not inside the line end or between the two bytes of a
// character.
bool ValidPosition(const TKelEdit& ed, std::int32_t col, std::int32_t row) {
    if (row < 0 || row >= ed.Doc().Lines.Count() || col < 0) {
        return false;
    }
    const std::string_view s = ed.Doc().Lines.Get(row);
    const auto content = static_cast<std::int32_t>(StripLineEnd(s).size());
    if (col > content) {
        return false;
    }
    // The end of the content is accepted first, because in a wrapped row that column is past the
    // last stored byte and has no byte type to ask for.
    return col == content ||
           cp932::ByteTypeAt(s, static_cast<std::size_t>(col)) != cp932::ByteType::Trail;
}

::testing::AssertionResult CheckRows(const TKelEdit& ed, const WidthFn& width) {
    const auto rows = ed.Doc().Lines.Items();
    const auto count = static_cast<std::int32_t>(rows.size());
    if (count < 1) {
        return ::testing::AssertionFailure() << "the store holds no row";
    }
    for (std::int32_t r = 0; r < count; ++r) {
        const std::string_view s = rows[static_cast<std::size_t>(r)];
        const bool last = r == count - 1;
        const bool final = s.size() >= 2 && s.compare(s.size() - 2, 2, FinalRowEnd) == 0;
        const bool hard = s.size() >= 2 && s.compare(s.size() - 2, 2, HardRowEnd) == 0;
        // Catches both faults at once: a last row without the terminator and an earlier row that
        // has one.
        if (last != final) {
            return ::testing::AssertionFailure()
                   << "row " << r << " of " << count << " " << Escaped(s)
                   << (last ? " is last but does not end with NUL NUL" : " ends with NUL NUL");
        }
        // With wrapping on, a row without CR LF is an ordinary wrapped row; its place is checked
        // against the fresh layout below.
        if (!last && !hard && !ed.Doc().FWordWrap) {
            return ::testing::AssertionFailure()
                   << "row " << r << " " << Escaped(s) << " has no CR LF while wrapping is off";
        }
        const std::size_t content = (hard || final) ? s.size() - 2 : s.size();
        for (std::size_t i = 0; i < content; ++i) {
            if (s[i] == '\r' || s[i] == '\n' || s[i] == '\0') {
                return ::testing::AssertionFailure()
                       << "row " << r << " " << Escaped(s) << " holds a CR, LF or NUL in its text";
            }
        }
        // A blank line still holds its CR LF or terminator, so a row with no bytes at all is
        // wrong.
        if (!hard && !final && s.empty()) {
            return ::testing::AssertionFailure() << "row " << r << " is empty";
        }
    }
    if (ed.Doc().FWordWrap) {
        std::vector<std::string> fresh;
        for (const std::string& line : LogicalLines(ed)) {
            for (std::string& row : ReferenceRows(line, ed.Doc().FColumn, ed.Doc().FAutoWrap,
                                                  ed.View().FTextAreaWidth, width)) {
                fresh.push_back(std::move(row));
            }
        }
        // Runs to the longer of the two lists, so a surplus or missing row is reported too, with
        // "(none)" on the side that lacks it.
        for (std::size_t r = 0; r < std::max(fresh.size(), rows.size()); ++r) {
            const std::string have = r < rows.size() ? std::string(rows[r]) : "(none)";
            const std::string want = r < fresh.size() ? fresh[r] : "(none)";
            if (have != want) {
                return ::testing::AssertionFailure()
                       << "row " << r << " is " << Escaped(have) << " but a fresh layout gives "
                       << Escaped(want);
            }
        }
    }
    if (!ValidPosition(ed, ed.Doc().FCaret.Col, ed.Doc().FCaret.Row)) {
        return ::testing::AssertionFailure() << "caret (" << ed.Doc().FCaret.Col << ", "
                                             << ed.Doc().FCaret.Row << ") is outside the text";
    }
    if (!ValidPosition(ed, ed.Doc().FAnchor.Col, ed.Doc().FAnchor.Row)) {
        return ::testing::AssertionFailure() << "anchor (" << ed.Doc().FAnchor.Col << ", "
                                             << ed.Doc().FAnchor.Row << ") is outside the text";
    }
    return ::testing::AssertionSuccess();
}

std::string NumberedLines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "line " + std::to_string(i) + (i + 1 < n ? "\r\n" : "");
    return text;
}

} // namespace qorvex::test
