// Display rows: tab expansion, the cut rule, wrapping and the conversions
// between display positions and logical positions.

#include "editor/model/EditSupport.h"
#include "editor/model/KelDocument.h"
#include "linestore/RowFormat.h"
#include "platform/cp932.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>

namespace qorvex {

namespace {

// (offset, line) -> (col, row), given the first row of the logical line.
template <class Rows>
DisplayPos OffsetToDisplay(const Rows& rows, std::int32_t r, std::int32_t offset) {
    const std::int32_t count = static_cast<std::int32_t>(rows.size());
    // An offset on a soft cut belongs to the start of the following row.
    std::int32_t col = offset;
    std::int32_t d = offset;
    for (;;) {
        col = d;
        d -= static_cast<std::int32_t>(rows[static_cast<std::size_t>(r)].size());
        ++r;
        if (d < 0 || r >= count) {
            break;
        }
    }
    return {r - 1, col};
}

// A whole-text re-layout that cannot give every row a character.
class RowDoesNotFit : public std::runtime_error {
public:
    RowDoesNotFit() : std::runtime_error("a character does not fit into a row") {}
};

} // namespace

std::string TKelDocument::ExpandTabs(std::string_view S) const {
    const std::size_t w = FTabWidth;
    std::string out;
    out.reserve(S.size() + 8);
    // Character by character: a tab byte after a lead byte is that
    // character's trail byte, not a tab.
    for (std::size_t i = 0; i < S.size(); ++i) {
        if (cp932::PairsAt(S, i)) {
            out.append(S.substr(i, 2));
            ++i;
        } else if (S[i] == '\t') {
            out.append(w - out.size() % w, ' ');
        } else {
            out.push_back(S[i]);
        }
    }
    return out;
}

std::int32_t TKelDocument::CutRowLength(std::string_view R, bool& Fits) {
    Fits = true;
    const std::size_t len = R.size();
    const std::size_t budget = static_cast<std::size_t>(std::max<std::int32_t>(FColumn, 0));
    const std::size_t w = FTabWidth;

    // Largest n whose tab-expanded prefix is at most Column bytes, walked
    // as ExpandTabs walks it.
    std::size_t n = 0;
    const std::size_t n0 = std::min(len, budget);
    if (std::memchr(R.data(), '\t', n0) == nullptr) {
        n = n0; // without tabs every byte counts one
    } else {
        std::size_t col = 0;
        bool trail = false; // R[n] is the second byte of a double-byte character
        while (n < n0) {
            col += R[n] == '\t' && !trail ? w - col % w : 1;
            if (col > budget) {
                break;
            }
            trail = !trail && cp932::PairsAt(R, n);
            ++n;
        }
    }

    // With AutoWrap, also the largest prefix whose pixels fit the text area.
    if (FAutoWrap && n > 0) {
        const std::int32_t area = AreaWidth();
        auto fitsWidth = [&](std::size_t m) {
            return TextWidth(ExpandTabs(R.substr(0, m))) <= area;
        };
        if (!fitsWidth(n)) {
            std::size_t lo = 0; // fits (or none)
            std::size_t hi = n; // does not fit
            while (hi - lo > 1) {
                const std::size_t mid = lo + (hi - lo) / 2;
                if (fitsWidth(mid)) {
                    lo = mid;
                } else {
                    hi = mid;
                }
            }
            n = lo;
        }
    }

    if (n >= len && len > 0) {
        return static_cast<std::int32_t>(len);
    }
    if (n > 0 && IsRowEndByte(R[n - 1])) {
        --n; // never split CR LF or NUL NUL
    }
    if (n > 0 && cp932::IsLeadAt(R, n - 1)) {
        --n; // never split a double-byte character
    }
    if (n > 0) {
        return static_cast<std::int32_t>(n);
    }

    // Not even one character fits: the row takes the first character. A
    // terminator alone is always a row of its own.
    if (len == 0) {
        return 0;
    }
    if (IsRowEndByte(R[0])) {
        return static_cast<std::int32_t>(std::min<std::size_t>(2, len));
    }
    Fits = false;
    return static_cast<std::int32_t>(cp932::CharLengthAt(R, 0));
}

namespace {

// Hands the rows of one logical line to `add`; false when a row had to take
// a character that does not fit.
template <class AddRow> bool CutLineInto(TKelDocument& edit, std::string_view T, AddRow&& add) {
    bool allFit = true;
    while (!T.empty()) {
        bool fits = true;
        const auto n = static_cast<std::size_t>(edit.CutRowLength(T, fits));
        allFit = allFit && fits;
        add(T.substr(0, n));
        T.remove_prefix(n);
    }
    return allFit;
}

} // namespace

bool TKelDocument::CutLogicalLine(std::string_view T, std::vector<std::string>& Rows) {
    return CutLineInto(*this, T, [&](std::string_view row) { Rows.emplace_back(row); });
}

bool TKelDocument::CutLogicalLine(std::string_view T, TKelStrings::RowBatch& Rows) {
    return CutLineInto(*this, T, [&](std::string_view row) { Rows.AddRow(row); });
}

std::string TKelDocument::GetLine(std::int32_t Index) {
    const std::int32_t count = Lines.Count();
    const std::int32_t i = std::clamp<std::int32_t>(Index, 0, count - 1);
    std::string s;
    if (!FWordWrap) {
        s = Lines.Get(i);
    } else {
        s = JoinLogicalLine(LogicalLineStart(*this, i)).Text;
    }
    s.resize(s.size() >= 2 ? s.size() - 2 : 0);
    return s;
}

TJoinedLine TKelDocument::JoinLogicalLine(std::int32_t Row) const {
    TJoinedLine line{{}, Row};
    const std::int32_t count = Lines.Count();
    for (;;) {
        const std::string_view s = Lines.Get(line.LastRow);
        line.Text += s;
        // The final row always ends its line; stop at the store's end too.
        if (HasLineEnd(s) || line.LastRow + 1 >= count) {
            return line;
        }
        ++line.LastRow;
    }
}

DisplayPos TKelDocument::LogicalToDisplay(LogicalPos P) const {
    // The first row of logical line P.Line follows its P.Line-th line break;
    // the walk from the top stops at the last row.
    const std::int32_t first =
        P.Line > 0 ? std::min(Lines.RowAfterLineBreak(P.Line), std::max(Lines.Count() - 1, 0)) : 0;
    return OffsetToDisplay(Lines.Items(), first, P.Offset);
}

// The store counts the line breaks above.
LogicalPos TKelDocument::DisplayToLogical(DisplayPos P) const {
    const auto rows = Lines.Items();
    const std::int32_t target = std::clamp<std::int32_t>(P.Row, 0, Lines.Count());
    LogicalPos at{Lines.LineBreaksBefore(target), P.Col};
    for (std::int32_t r = target - 1; r >= 0 && !EndsHard(rows[static_cast<std::size_t>(r)]); --r) {
        at.Offset += static_cast<std::int32_t>(rows[static_cast<std::size_t>(r)].size());
    }
    return at;
}

LogicalPos TKelDocument::ToLogical(DisplayPos P) const {
    return FWordWrap ? DisplayToLogical(P) : LogicalPos{P.Row, P.Col};
}

DisplayPos TKelDocument::ToDisplay(LogicalPos P) const {
    return FWordWrap ? LogicalToDisplay(P) : DisplayPos{P.Line, P.Offset};
}

void TKelDocument::ChangeWrapMode(bool Wrap) {
    try {
        // The caret, the anchor, the selection end and the previous end keep
        // their characters through logical positions.
        std::int32_t* const cols[] = {&FCaret.Col, &FAnchor.Col, &FSelEnd.Col, &FPrevEnd.Col};
        std::int32_t* const rows[] = {&FCaret.Row, &FAnchor.Row, &FSelEnd.Row, &FPrevEnd.Row};
        LogicalPos carried[4];
        if (Wrap) {
            // Only rows too long for a row are cut, and their bytes stay
            // where they are. The cuts are made before the store changes, so
            // a row that cannot be cut leaves the text as it was.
            Lines.CutRows([&](std::string_view rest) {
                bool fits = true;
                const auto n = static_cast<std::size_t>(CutRowLength(rest, fits));
                if (!fits) {
                    throw RowDoesNotFit();
                }
                return n;
            });
            FWordWrap = true;
            for (int i = 0; i < 4; ++i) {
                // Unwrapped, a row is a logical line.
                const DisplayPos p = LogicalToDisplay({*rows[i], *cols[i]});
                *rows[i] = p.Row;
                *cols[i] = p.Col;
            }
        } else {
            for (int i = 0; i < 4; ++i) {
                carried[i] = DisplayToLogical({*rows[i], *cols[i]});
            }
            // Each logical line of several rows becomes one row, last first.
            for (std::int32_t r = Lines.Count() - 1; r >= 0;) {
                const std::int32_t start = LogicalLineStart(*this, r);
                if (start < r) {
                    TJoinedLine joined = JoinLogicalLine(start);
                    Lines.Put(start, std::move(joined.Text));
                    Lines.DeleteRows(start + 1, joined.LastRow - start);
                }
                r = start - 1;
            }
            FWordWrap = false;
            for (int i = 0; i < 4; ++i) {
                // Unwrapped, a logical line is a row.
                *rows[i] = carried[i].Line;
                *cols[i] = carried[i].Offset;
            }
        }

        FChange.All();
        FChange.BackToLeft = true;
        FChange.Follow(TCaretFollow::Show, false);
    } catch (...) {
        FChange.Failure = ErrorRelayout;
    }
}

void TKelDocument::SetWordWrap(bool Value) {
    if (Value != FWordWrap) {
        ChangeWrapMode(Value);
    }
}

void TKelDocument::SetColumn(std::int32_t Value) {
    if (Value == FColumn) {
        return;
    }
    FColumn = std::max<std::int32_t>(2, Value);
    if (FWordWrap) {
        ChangeWrapMode(false);
        ChangeWrapMode(true);
    }
}

// Re-splits the logical lines an edit touched. The first line is re-split
// from its first row, not from FirstRow: text put in at the start of a
// continuation row can change where the row above is cut. A row that cannot
// hold even one character takes one anyway, so an edit never loses text.
void TKelDocument::ReflowRows(std::int32_t FirstRow, std::int32_t LastRow, bool Force,
                              bool MiddleLinesCut) {
    const std::int32_t count = Lines.Count();
    FirstRow = std::clamp<std::int32_t>(FirstRow, 0, count - 1);
    const std::int32_t passes = std::max<std::int32_t>(1, LastRow - FirstRow + 1);

    const std::int32_t start = LogicalLineStart(*this, FirstRow);

    // Each touched line is cut and spliced in before the next one is read:
    // rows both layouts share are written in place, the difference goes in
    // or out as one range, and a one-row line that still fits is left alone.
    std::int32_t w = start; // first row of the next line, new layout
    std::int32_t shift = 0; // rows added so far (new - old)
    std::int32_t newRows = 0;
    std::int32_t caretRow = -1; // in the new layout
    std::int32_t caretCol = 0;
    std::int32_t firstChanged = FirstRow; // rows from FirstRow on were changed by the caller
    std::vector<std::string> pieces;
    for (std::int32_t pass = 0; pass < passes && w < Lines.Count(); ++pass) {
        std::int32_t oldStart = w - shift; // the line's first row before the re-split
        if (MiddleLinesCut && pass > 0) {
            // Lines that went in already cut are passed over in one step up
            // to the caret's line, the last one re-cut. They keep their
            // rows, so the caret's row has moved by `shift`.
            if (oldStart > FCaret.Row) {
                break;
            }
            const std::int32_t caretLine =
                LogicalLineStart(*this, std::min(FCaret.Row + shift, Lines.Count() - 1));
            if (caretLine > w) {
                newRows += caretLine - w;
                w = caretLine;
                oldStart = w - shift;
            }
            pass = passes - 1; // the caret's line is the last one
        }
        const std::string_view first = Lines.Get(w);
        bool fits = true;
        if ((HasLineEnd(first) || w + 1 >= Lines.Count()) &&
            CutRowLength(first, fits) == static_cast<std::int32_t>(first.size())) {
            if (FCaret.Row == oldStart) {
                caretRow = w;
                caretCol = FCaret.Col;
            }
            ++w;
            ++newRows;
            continue;
        }
        const TJoinedLine joined = JoinLogicalLine(w);
        const std::string& text = joined.Text;
        const std::int32_t lineEnd = joined.LastRow;
        const std::int32_t oldRows = lineEnd - w + 1;
        pieces.clear();
        CutLogicalLine(text, pieces);
        const auto cut = static_cast<std::int32_t>(pieces.size());
        if (FCaret.Row >= oldStart && FCaret.Row <= oldStart + oldRows - 1) {
            // The caret's offset in this line, placed on the new rows; an
            // offset on a soft cut goes to the start of the next row.
            std::int32_t d = FCaret.Col;
            for (std::int32_t r = w; r < w + (FCaret.Row - oldStart); ++r) {
                d += static_cast<std::int32_t>(Lines.Get(r).size());
            }
            std::int32_t piece = 0;
            while (piece + 1 < cut &&
                   d >= static_cast<std::int32_t>(pieces[static_cast<std::size_t>(piece)].size())) {
                d -= static_cast<std::int32_t>(pieces[static_cast<std::size_t>(piece)].size());
                ++piece;
            }
            caretRow = w + piece;
            caretCol = d;
        }
        if (pass == 0) {
            // The first row whose text changes.
            for (std::int32_t r = w; r < FirstRow && r - w < cut; ++r) {
                if (Lines.Get(r) != pieces[static_cast<std::size_t>(r - w)]) {
                    firstChanged = r;
                    break;
                }
            }
        }
        const std::int32_t common = std::min(oldRows, cut);
        for (std::int32_t j = 0; j < common; ++j) {
            if (Lines.Get(w + j) != pieces[static_cast<std::size_t>(j)]) {
                Lines.Put(w + j, std::move(pieces[static_cast<std::size_t>(j)]));
            }
        }
        if (cut > common) {
            pieces.erase(pieces.begin(), pieces.begin() + common);
            Lines.InsertRows(w + common, std::move(pieces));
            pieces = std::vector<std::string>();
        } else if (oldRows > common) {
            Lines.DeleteRows(w + common, oldRows - common);
        }
        shift += cut - oldRows;
        w += cut;
        newRows += cut;
    }
    const std::int32_t oldEnd = w - shift - 1; // last row of the touched lines before

    // The caret's new row; a caret outside the touched lines keeps its text.
    std::int32_t f = 0;
    if (caretRow >= 0) {
        f = caretRow;
        FCaret.Col = caretCol;
    } else {
        f = FCaret.Row > oldEnd ? FCaret.Row + shift : FCaret.Row;
        f = std::clamp<std::int32_t>(f, 0, Lines.Count() - 1);
        FCaret.Col = std::min<std::int32_t>(
            FCaret.Col, static_cast<std::int32_t>(StripLineEnd(Lines.Get(f)).size()));
    }
    FCaret.Row = f;
    FPrefCol = FCaret.Col;
    CollapseToCaret();

    if (shift != 0 || Force || FirstRow != LastRow) {
        FChange.RowsDown(firstChanged);
    } else {
        // One line, same row count: only its rows change.
        FChange.Rows(firstChanged, start + newRows - 1);
    }
    FChange.Follow(TCaretFollow::Show, true);
}

} // namespace qorvex
