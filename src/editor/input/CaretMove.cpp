// Moving the caret by characters, words, rows and pages; character classes.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"
#include "linestore/RowFormat.h"
#include "platform/cp932.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace qorvex {

namespace {

// Byte types of a row, judged once from its start.
std::vector<cp932::ByteType> ByteTypes(std::string_view row) {
    // Every byte starts as Single and only pairs are overwritten, so the result has one entry per
    // byte of the row. The letter a, a double-byte character and b give Single, Lead, Trail,
    // Single. The scan has to begin at the row's start: in cp932 a trail byte can have the same
    // value as a lead byte, so a byte seen alone does not tell which it is.
    std::vector<cp932::ByteType> types(row.size(), cp932::ByteType::Single);
    for (std::size_t i = 0; i < row.size();) {
        if (cp932::PairsAt(row, i)) {
            types[i] = cp932::ByteType::Lead;
            types[i + 1] = cp932::ByteType::Trail;
            i += 2;
        } else {
            ++i;
        }
    }
    return types;
}

// Joins the two bytes at i and i + 1, high byte first, so both must exist: 0x82 and 0xA0 give
// 0x82A0, which CharClass puts in class 0. The casts matter where plain char is signed, as bytes
// from 0x80 up would turn negative.
std::uint32_t DoubleByteCode(std::string_view s, std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])) * 256u +
           static_cast<unsigned char>(s[i + 1]);
}

} // namespace

// Takes single-byte codes (below 0x100) and codes from DoubleByteCode in one number space.
// FindWordBoundary only compares the results for equality, so the numbers carry no order; none may
// be negative, because -1 stands there for "no class yet".
int TKelEdit::CharClass(std::uint32_t Code) {
    if (Code >= 0x829F && Code <= 0x82FF)
        return 0; // hiragana
    if (Code >= 0x8340 && Code <= 0x8396)
        return 1; // full-width katakana
    if (Code >= 0x824F && Code <= 0x829E)
        return 3; // full-width digits and Latin letters
    if ((Code >= 0x8140 && Code <= 0x824E) || (Code >= 0x8397 && Code <= 0x889E))
        return 4; // full-width space, punctuation, symbols, Greek, Cyrillic, box drawing
    if (Code >= 0xA6 && Code <= 0xDF)
        return 5; // half-width katakana
    if ((Code >= 0x30 && Code <= 0x39) || (Code >= 0x40 && Code <= 0x7F))
        return 6; // ASCII digits, letters, @ [ \ ] ^ _ ` { | } ~ DEL
    if (Code <= 0x2F || (Code >= 0x3A && Code <= 0x3F) || (Code >= 0xE0 && Code <= 0xFF))
        return 7; // control characters, space, ASCII punctuation
    // Single bytes from 0x80 to 0xA5 also end up here, as no range above takes them.
    return 2;     // kanji and everything else
}

// Runs from the caret over characters of one class and returns the column where the class changes,
// without moving the caret or leaving its row. Passed receives the bytes in between, in text order
// for both directions. In "ab, cd" a forward search from 0 returns 2 with "ab", and a backward one
// from 6 returns 4 with "cd".
std::int32_t TKelEdit::FindWordBoundary(bool Forward, std::string& Passed) {
    const std::string_view R = FDoc.Lines.Get(FDoc.FCaret.Row);
    const std::int32_t caret = std::clamp(FDoc.FCaret.Col, 0, ByteCount(R));
    std::int32_t i = caret;
    std::int32_t result = i;
    int wordClass = -1;
    if (Forward) {
        // The caret stands on a character boundary, so a lead byte here
        // starts a double-byte character.
        for (;;) {
            // Noted before the character is read, so that a break leaves result in front of the
            // character that ended the run.
            result = i;
            if (i >= ByteCount(R))
                break;
            std::uint32_t code;
            if (cp932::PairsAt(R, ByteIndex(i))) {
                code = DoubleByteCode(R, ByteIndex(i));
                i += 2;
            } else {
                const auto b = static_cast<unsigned char>(R[ByteIndex(i)]);
                // A terminator, tab or line break ends the word even as its first character;
                // Passed is then empty. MoveRight and DeleteWordRight therefore handle these
                // themselves before calling.
                if (b == '\0' || b == '\t' || b == '\r')
                    break;
                code = b;
                i += 1;
            }
            const int cls = CharClass(code);
            if (wordClass < 0)
                wordClass = cls;
            else if (cls != wordClass)
                break;
        }
        Passed = R.substr(ByteIndex(caret), ByteIndex(result - caret));
    } else {
        // Going backward, the bytes before the caret can't be paired reliably on their own, so the
        // whole row is typed first. Unlike the forward branch, this one does not stop at a tab: it
        // counts as class 7 and is passed together with spaces, which is why MoveLeft looks for a
        // tab in the passed text.
        const std::vector<cp932::ByteType> types = ByteTypes(R);
        for (;;) {
            result = i;
            if (i == 0)
                break;
            std::uint32_t code;
            if (i >= 2 && types[ByteIndex(i - 2)] == cp932::ByteType::Lead) {
                code = DoubleByteCode(R, ByteIndex(i - 2));
                i -= 2;
            } else {
                code = static_cast<unsigned char>(R[ByteIndex(i - 1)]);
                i -= 1;
            }
            const int cls = CharClass(code);
            if (wordClass < 0)
                wordClass = cls;
            else if (cls != wordClass)
                break;
        }
        Passed = R.substr(ByteIndex(result), ByteIndex(caret - result));
    }
    return result;
}

// Steps within the row adjust FCaretX by the width of the passed text; from column 0 the caret
// goes to the row above and its x is measured anew. BackspaceChar relies on this step to find the
// character it deletes.
void TKelEdit::MoveLeft(bool ByWord) {
    FDoc.FPrefCol = 0;
    if (FDoc.FCaret.Col == 0 && FDoc.FCaret.Row == 0)
        return;
    if (FDoc.FCaret.Col > 0) {
        const std::string_view R = FDoc.Lines.Get(FDoc.FCaret.Row);
        FDoc.FCaret.Col = std::min(FDoc.FCaret.Col, ByteCount(R));
        const std::int32_t step =
            FDoc.FCaret.Col >= 2 &&
                    cp932::ByteTypeAt(R, ByteIndex(FDoc.FCaret.Col - 2)) == cp932::ByteType::Lead
                ? 2
                : 1;
        // The bytes the caret passes over.
        std::string P(R.substr(ByteIndex(FDoc.FCaret.Col - step), ByteIndex(step)));
        if (ByWord && P != "\t") {
            FDoc.FCaret.Col = FindWordBoundary(false, P);
        } else {
            FDoc.FCaret.Col -= step;
        }
        Host().HideCaret();
        // A tab's width depends on where it begins, so text with a tab can't simply be subtracted:
        // the row is measured again up to the new column.
        if (P.find('\t') != std::string::npos)
            FView.FCaretX =
                Canvas().TextWidth(ExpandTabs(R.substr(0, ByteIndex(FDoc.FCaret.Col)))) -
                FView.FScrollX;
        else
            FView.FCaretX -= Canvas().TextWidth(P);
        while (FView.FCaretX < 0 && FView.FScrollX != 0) {
            const std::int32_t before = FView.FScrollX;
            HandleHScroll(sb::LineLeft, 0);
            // A scroll that changes nothing would otherwise keep this loop running forever.
            if (FView.FScrollX == before)
                break;
        }
    } else {
        // From column 0 to the end of the previous row.
        Host().HideCaret();
        // Above the top edge zone the view scrolls instead. With FTopRow 10 and FEdgeRows 1, a
        // caret in row 12 just steps up, while one in row 11 scrolls. The row is then decremented
        // here only if no scroll took place.
        if (FDoc.FCaret.Row - FView.FTopRow - FView.FEdgeRows > 0) {
            --FDoc.FCaret.Row;
        } else {
            HandleVScroll(sb::LineUp, 0);
            if (FView.FVScrollDone == 0)
                --FDoc.FCaret.Row;
        }
        std::string T(FDoc.Lines.Get(FDoc.FCaret.Row));
        const std::size_t n = T.size();
        // A hard row is entered before its two-byte line break: "ab" plus the break gives column
        // 2. A soft row is entered before its last character, so "abcd" gives column 3, because
        // its end is the same place in the text as column 0 of the row just left.
        if (EndsHard(T))
            T.resize(n - 2);
        else if (n >= 2 && cp932::ByteTypeAt(T, n - 2) == cp932::ByteType::Lead)
            T.resize(n - 2);
        else if (n >= 1)
            T.resize(n - 1);
        FDoc.FCaret.Col = ByteCount(T);
        const std::int32_t w = Canvas().TextWidth(ExpandTabs(T));
        const std::int32_t oldScrollX = FView.FScrollX;
        // Scrolls just far enough to keep the margin free right of the caret: a width of 500, an
        // area of 400 and a margin of 20 give a scroll of 120 and a caret x of 380.
        FView.FScrollX = std::max(0, w - FView.FTextAreaWidth + FView.FHorzMargin);
        FView.FCaretX = w - FView.FScrollX;
        if (FView.FScrollX != 0 || FView.FScrollX != oldScrollX)
            RepaintAll();
    }
    UpdateSelection();
    PlaceCaret();
    Host().ShowCaret();
    FDoc.FPrefCol = FDoc.FCaret.Col;
}

// Keeps a horizontal target over successive moves: FPrefCol is not changed here, so passing a
// short row does not pull the caret left for good.
void TKelEdit::MoveVertically(std::int32_t Rows) {
    const std::int32_t last = FDoc.Lines.Count() - 1;
    if ((Rows < 0 && FDoc.FCaret.Row == 0) || (Rows > 0 && FDoc.FCaret.Row == last))
        return;
    // FPrefX is the pixel position belonging to FPrefXCol and is measured again only when the
    // preferred column differs from it.
    if (FDoc.FPrefCol != FView.FPrefXCol) {
        FView.FPrefXCol = FDoc.FPrefCol;
        const std::string_view here = FDoc.Lines.Get(FDoc.FCaret.Row);
        FView.FPrefX = Canvas().TextWidth(ExpandTabs(std::string_view(here).substr(
            0, ByteIndex(std::clamp(FDoc.FPrefCol, 0, ByteCount(here))))));
    }
    Host().HideCaret();
    FDoc.FCaret.Row = std::min(last, std::max(0, FDoc.FCaret.Row + Rows));
    // ColumnAtX also sets FCaretX, counted from the row's start. Until the scroll offset is
    // subtracted below, FCaretX is not a view position.
    FDoc.FCaret.Col = ColumnAtX(FDoc.Lines.Get(FDoc.FCaret.Row), FView.FPrefX);
    if (FView.FCaretX - FView.FScrollX > FView.FTextAreaWidth ||
        (FView.FScrollX != 0 && FView.FCaretX - FView.FScrollX < 0)) {
        // Leaves FHorzStep between the caret and the right edge: a caret at 450 with an area of
        // 400 and a step of 50 scrolls to 100 and shows at 350.
        FView.FScrollX = std::max(0, FView.FCaretX - FView.FTextAreaWidth + FView.FHorzStep);
        RepaintAll();
    }
    FView.FCaretX -= FView.FScrollX;
    UpdateSelection();
    PlaceCaret();
    Host().ShowCaret();
}

// Finds the character boundary nearest to X by bisection over measured prefix widths, since tabs
// and mixed characters rule out a division. X and the FCaretX it sets both count from the row's
// start. The line end is stripped first, so the result never lies behind a hard break.
std::int32_t TKelEdit::ColumnAtX(std::string_view Row, std::int32_t X) {
    if (X <= 0) {
        FView.FCaretX = 0;
        return 0;
    }
    const std::string_view S = StripLineEnd(std::string_view(Row));
    const std::int32_t n = static_cast<std::int32_t>(S.size());
    const auto width = [&](std::int32_t k) {
        return Canvas().TextWidth(ExpandTabs(S.substr(0, ByteIndex(k))));
    };
    const std::int32_t W = width(n);
    if (W <= X) {
        FView.FCaretX = W;
        return n;
    }
    const std::vector<cp932::ByteType> types = ByteTypes(S);
    std::int32_t prev = n;
    std::int32_t c = n / 2;
    std::int32_t step = std::max(1, std::abs(prev - c) / 2);
    bool lastRight = false;
    // The bisection settles within about 2 log n probes; the bound only
    // guards against a width function that is not monotone.
    for (std::int32_t guard = 0; guard < 4 * n + 64; ++guard) {
        c = std::clamp(c, 0, n);
        // L and Rt enclose the character at the probe. A probe on a trail byte moves L back to its
        // lead byte, and one on a lead byte puts Rt behind the pair, so neither splits a
        // character.
        const std::int32_t L =
            (c > 0 && types[ByteIndex(c - 1)] == cp932::ByteType::Lead) ? c - 1 : c;
        const std::int32_t Rt =
            std::min(n, (c < n && types[ByteIndex(c)] == cp932::ByteType::Lead) ? c + 2 : c + 1);
        const std::int32_t wl = width(L);
        const std::int32_t wr = width(Rt);
        // The nearer side wins: for a character from 40 to 50, X up to 45 takes its left edge and
        // 46 to 50 its right one.
        const std::int32_t half = (wr - wl) / 2;
        if (wl <= X && X <= wr - half) {
            FView.FCaretX = wl;
            return L;
        }
        if (wr - half < X && X <= wr) {
            FView.FCaretX = wr;
            return Rt;
        }
        // The step is halved only when the direction turns. With eight characters of 10 pixels and
        // X = 12, the probes are 4, 2 and 0, then the turn makes the step 1 and probe 1 returns
        // column 1.
        if (wl + half < X) {
            if (!lastRight)
                step = std::max(1, std::abs(prev - c) / 2);
            prev = c;
            c += step;
            lastRight = true;
        } else {
            if (lastRight)
                step = std::max(1, std::abs(prev - c) / 2);
            prev = c;
            c -= step;
            lastRight = false;
        }
    }
    // Fallback: the first boundary at or right of X.
    for (std::int32_t k = 0; k <= n; ++k) {
        if (k < n && types[ByteIndex(k)] == cp932::ByteType::Trail)
            continue;
        if (width(k) >= X) {
            FView.FCaretX = width(k);
            return k;
        }
    }
    FView.FCaretX = W;
    return n;
}

void TKelEdit::MoveTextStart() {
    if (FDoc.FCaret.Row == 0 && FDoc.FCaret.Col == 0)
        return;
    Host().HideCaret();
    FDoc.FCaret.Row = FDoc.FCaret.Col = FDoc.FPrefCol = FView.FScrollX = FView.FCaretX =
        FView.FTopRow = 0;
    FDoc.FPrevEnd.Row = FDoc.FPrevEnd.Col = 0;
    Host().SetScrollPos(TScrollBarKind::Vert, 0, false);
    Host().SetScrollPos(TScrollBarKind::Horz, 0, false);
    UpdateVertScrollBar(true);
    UpdateHorzScrollBar(true);
    UpdateSelection();
    RepaintAll();
    PlaceCaret();
    Host().ShowCaret();
}

// Works in two stages: the caret goes to the start of the last row with the view at the bottom,
// then MoveLineEnd takes it to the row's end and sets the horizontal scroll, selection and
// preferred column.
void TKelEdit::MoveTextEnd() {
    const std::int32_t last = FDoc.Lines.Count() - 1;
    const auto endCol = static_cast<std::int32_t>(StripLineEnd(FDoc.Lines.Get(last)).size());
    if (FDoc.FCaret.Row == last && FDoc.FCaret.Col == endCol)
        return;
    Host().HideCaret();
    FDoc.FCaret.Row = last;
    FDoc.FCaret.Col = FDoc.FPrefCol = FView.FScrollX = FView.FCaretX = 0;
    // The repaint below draws the selection up to its moving end, so that
    // end moves with the previous one; MoveLineEnd then extends it.
    FDoc.FPrevEnd.Row = FDoc.FSelEnd.Row = FDoc.FCaret.Row;
    FDoc.FPrevEnd.Col = FDoc.FSelEnd.Col = 0;
    FView.FTopRow = FView.FMaxTopRow;
    const std::int32_t scale = std::max(1, FView.FVScrollScale);
    // Rounds up, so a remainder still reaches the bar's last position: 1001 rows at a scale of 10
    // give 101.
    Host().SetScrollPos(TScrollBarKind::Vert, (FView.FMaxTopRow + scale - 1) / scale, false);
    Host().SetScrollPos(TScrollBarKind::Horz, 0, false);
    UpdateVertScrollBar(true);
    UpdateHorzScrollBar(true);
    // Decided before the repaint, because UpdateSelection runs only later, in MoveLineEnd.
    FDoc.FSelActive = Host().IsKeyDown(vk::Shift) || FInput.FMouseTracking;
    if (!FDoc.FSelActive) {
        FDoc.FAnchor.Row = FDoc.FCaret.Row;
        FDoc.FAnchor.Col = FDoc.FCaret.Col;
    }
    RepaintAll();
    PlaceCaret();
    Host().ShowCaret();
    MoveLineEnd();
}

// Called by the caret moves once the new position is set: it collapses the selection, or extends
// it to the caret when Shift is held or the mouse is tracking. Scrolling the view outside key
// handling leaves a select-all in place.
void TKelEdit::UpdateSelection() {
    // Every caret move ends a run of typing or deleting.
    BreakUndoRun();
    const bool shift = Host().IsKeyDown(vk::Shift);
    if (!shift && !FInput.FMouseTracking &&
        !(FView.FVScrolling && FDoc.FSelAll && !FInput.FInKeyDown)) {
        CollapseSelection();
    } else if (FInput.FTextDragging) {
        // While text is dragged the caret only marks the drop place, so the selection is extended
        // to its own end and keeps its extent.
        FDoc.FPrevEnd.Row = FDoc.FSelEnd.Row;
        FDoc.FPrevEnd.Col = FDoc.FSelEnd.Col;
        ExtendSelectionTo(Selection().End);
    } else {
        FDoc.FSelActive = true;
        ExtendSelectionTo(Caret());
    }
}

// P holds the passed text and also picks the branch below: a line break or a single zero byte
// means "go to the next row", a tab means "measure again", anything else adds its width.
void TKelEdit::MoveRight(bool ByWord) {
    FDoc.FPrefCol = 0;
    const std::string R(FDoc.Lines.Get(FDoc.FCaret.Row));
    const std::int32_t c = FDoc.FCaret.Col;
    const std::string nul(1, '\0');
    std::string P;
    if (c >= ByteCount(R)) {
        P = nul; // the end of a soft row: on to the next row
    } else {
        std::int32_t newCol;
        if (cp932::PairsAt(R, ByteIndex(c))) {
            P = R.substr(ByteIndex(c), 2);
            newCol = c + 2;
        } else if (ByteCount(R) > 1 && R[ByteIndex(c)] == '\0') {
            // Before the end-of-text terminator: nothing moves, the
            // selection stays as it is.
            FDoc.FPrefCol = c;
            return;
        } else {
            P = R.substr(ByteIndex(c), 1);
            newCol = c + 1;
        }
        // FindWordBoundary stops in front of these characters and would not move, so they are
        // passed one at a time.
        if (ByWord && P != "\r" && P != "\t" && P != nul) {
            std::string passed;
            FDoc.FCaret.Col = FindWordBoundary(true, passed);
            P = passed;
        } else {
            FDoc.FCaret.Col = newCol;
        }
        // Passing the last character of a soft row goes straight to column 0 of the next one: in
        // "abcd" a step from column 3 does not rest at 4. MoveLeft does the reverse by landing on
        // 3.
        if (FDoc.FCaret.Col >= ByteCount(R) && FDoc.FCaret.Row < FDoc.Lines.Count() - 1)
            P = nul; // the end of a soft row was passed
    }

    Host().HideCaret();
    if (P == "\r" || P == nul) {
        const bool wasScrolled = FView.FScrollX != 0;
        FView.FScrollX = 0;
        FDoc.FCaret.Col = 0;
        FView.FCaretX = 0;
        // Comparing with this row afterwards shows whether the scroll already moved the caret;
        // without it the caret could go down twice.
        const std::int32_t row = FDoc.FCaret.Row;
        if (FDoc.FCaret.Row - FView.FTopRow + FView.FEdgeRows >= FView.FVisibleRows)
            HandleVScroll(sb::LineDown, 0);
        // The scroll handler carries the caret along when the view moves.
        if (FDoc.FCaret.Row == row && FDoc.FCaret.Row < FDoc.Lines.Count() - 1)
            ++FDoc.FCaret.Row;
        FDoc.FCaret.Col = 0;
        FView.FCaretX = 0;
        if (wasScrolled)
            RepaintAll();
    } else if (P == "\t") {
        FView.FCaretX = Canvas().TextWidth(ExpandTabs(R.substr(0, ByteIndex(FDoc.FCaret.Col)))) -
                        FView.FScrollX;
        if (FView.FTextAreaWidth - FView.FCaretX - FView.FHorzMargin < 0)
            HandleHScroll(sb::LineRight, 0);
    } else {
        FView.FCaretX += Canvas().TextWidth(P);
        while (FView.FTextAreaWidth - FView.FCaretX - FView.FHorzMargin < 0) {
            const std::int32_t before = FView.FScrollX;
            HandleHScroll(sb::LineRight, 0);
            if (FView.FScrollX == before)
                break;
        }
    }
    UpdateSelection();
    PlaceCaret();
    Host().ShowCaret();
    FDoc.FPrefCol = FDoc.FCaret.Col;
}

void TKelEdit::MoveLineStart() {
    Host().HideCaret();
    FDoc.FCaret.Col = 0;
    FView.FCaretX = 0;
    UpdateSelection();
    if (FView.FScrollX != 0) {
        FView.FScrollX = 0;
        RepaintAll();
    }
    FDoc.FPrefCol = 0;
    PlaceCaret();
    Host().ShowCaret();
}

void TKelEdit::MoveLineEnd() {
    Host().HideCaret();
    const std::string_view T = StripLineEnd(FDoc.Lines.Get(FDoc.FCaret.Row));
    const std::int32_t w = Canvas().TextWidth(ExpandTabs(T));
    const std::int32_t oldScrollX = FView.FScrollX;
    FView.FScrollX = std::max(0, w - FView.FTextAreaWidth + FView.FHorzMargin);
    FView.FCaretX = w - FView.FScrollX;
    FDoc.FCaret.Col = static_cast<std::int32_t>(T.size());
    // The caret is final and the selection updated before the repaint, so the repaint draws the
    // new state.
    UpdateSelection();
    if (FView.FScrollX != oldScrollX)
        RepaintAll();
    FDoc.FPrefCol = FDoc.FCaret.Col;
    PlaceCaret();
    Host().ShowCaret();
}

// Only a caret at the edge of the view scrolls; elsewhere it moves alone. FRepeatCount counts
// scrolling steps, positive downward and negative upward, and starts again from zero when the
// direction turns.
void TKelEdit::MoveUpDown(int Direction) {
    if (Direction > 0 && FDoc.FCaret.Row - FView.FTopRow + FView.FEdgeRows >= FView.FVisibleRows) {
        // At the bottom edge the view scrolls and carries the caret.
        if (FInput.FRepeatCount < 0)
            FInput.FRepeatCount = 0;
        ++FInput.FRepeatCount;
        HandleVScroll(sb::LineDown, 0);
        // A text that fits the view does not scroll; the caret moves alone.
        if (FView.FVScrollDone == 0)
            MoveVertically(1);
    } else if (Direction < 0 && FDoc.FCaret.Row - FView.FTopRow - FView.FEdgeRows < 0) {
        if (FInput.FRepeatCount > 0)
            FInput.FRepeatCount = 0;
        --FInput.FRepeatCount;
        HandleVScroll(sb::LineUp, 0);
        if (FView.FVScrollDone == 0)
            MoveVertically(-1);
    } else {
        MoveVertically(Direction);
    }
}

} // namespace qorvex
