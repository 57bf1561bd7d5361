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

std::uint32_t DoubleByteCode(std::string_view s, std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])) * 256u +
           static_cast<unsigned char>(s[i + 1]);
}

} // namespace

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
    return 2;     // kanji and everything else
}

std::int32_t TKelEdit::FindWordBoundary(bool Forward, std::string& Passed) {
    const std::string_view R = Lines.Get(FCaret.Row);
    const std::int32_t caret = std::clamp(FCaret.Col, 0, ByteCount(R));
    std::int32_t i = caret;
    std::int32_t result = i;
    int wordClass = -1;
    if (Forward) {
        // The caret stands on a character boundary, so a lead byte here
        // starts a double-byte character.
        for (;;) {
            result = i;
            if (i >= ByteCount(R))
                break;
            std::uint32_t code;
            if (cp932::PairsAt(R, ByteIndex(i))) {
                code = DoubleByteCode(R, ByteIndex(i));
                i += 2;
            } else {
                const auto b = static_cast<unsigned char>(R[ByteIndex(i)]);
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

void TKelEdit::MoveLeft(bool ByWord) {
    FPrefCol = 0;
    if (FCaret.Col == 0 && FCaret.Row == 0)
        return;
    if (FCaret.Col > 0) {
        const std::string_view R = Lines.Get(FCaret.Row);
        FCaret.Col = std::min(FCaret.Col, ByteCount(R));
        const std::int32_t step =
            FCaret.Col >= 2 &&
                    cp932::ByteTypeAt(R, ByteIndex(FCaret.Col - 2)) == cp932::ByteType::Lead
                ? 2
                : 1;
        // The bytes the caret passes over.
        std::string P(R.substr(ByteIndex(FCaret.Col - step), ByteIndex(step)));
        if (ByWord && P != "\t") {
            FCaret.Col = FindWordBoundary(false, P);
        } else {
            FCaret.Col -= step;
        }
        Host().HideCaret();
        if (P.find('\t') != std::string::npos)
            FCaretX = Canvas().TextWidth(ExpandTabs(R.substr(0, ByteIndex(FCaret.Col)))) - FScrollX;
        else
            FCaretX -= Canvas().TextWidth(P);
        while (FCaretX < 0 && FScrollX != 0) {
            const std::int32_t before = FScrollX;
            HandleHScroll(sb::LineLeft, 0);
            if (FScrollX == before)
                break;
        }
    } else {
        // From column 0 to the end of the previous row.
        Host().HideCaret();
        if (FCaret.Row - FTopRow - FEdgeRows > 0) {
            --FCaret.Row;
        } else {
            HandleVScroll(sb::LineUp, 0);
            if (FVScrollDone == 0)
                --FCaret.Row;
        }
        std::string T(Lines.Get(FCaret.Row));
        const std::size_t n = T.size();
        if (EndsHard(T))
            T.resize(n - 2);
        else if (n >= 2 && cp932::ByteTypeAt(T, n - 2) == cp932::ByteType::Lead)
            T.resize(n - 2);
        else if (n >= 1)
            T.resize(n - 1);
        FCaret.Col = ByteCount(T);
        const std::int32_t w = Canvas().TextWidth(ExpandTabs(T));
        const std::int32_t oldScrollX = FScrollX;
        FScrollX = std::max(0, w - FTextAreaWidth + FHorzMargin);
        FCaretX = w - FScrollX;
        if (FScrollX != 0 || FScrollX != oldScrollX)
            RepaintAll();
    }
    UpdateSelection();
    PlaceCaret();
    Host().ShowCaret();
    FPrefCol = FCaret.Col;
}

void TKelEdit::MoveVertically(std::int32_t Rows) {
    const std::int32_t last = Lines.Count() - 1;
    if ((Rows < 0 && FCaret.Row == 0) || (Rows > 0 && FCaret.Row == last))
        return;
    if (FPrefCol != FPrefXCol) {
        FPrefXCol = FPrefCol;
        const std::string_view here = Lines.Get(FCaret.Row);
        FPrefX = Canvas().TextWidth(ExpandTabs(
            std::string_view(here).substr(0, ByteIndex(std::clamp(FPrefCol, 0, ByteCount(here))))));
    }
    Host().HideCaret();
    FCaret.Row = std::min(last, std::max(0, FCaret.Row + Rows));
    FCaret.Col = ColumnAtX(Lines.Get(FCaret.Row), FPrefX);
    if (FCaretX - FScrollX > FTextAreaWidth || (FScrollX != 0 && FCaretX - FScrollX < 0)) {
        FScrollX = std::max(0, FCaretX - FTextAreaWidth + FHorzStep);
        RepaintAll();
    }
    FCaretX -= FScrollX;
    UpdateSelection();
    PlaceCaret();
    Host().ShowCaret();
}

std::int32_t TKelEdit::ColumnAtX(std::string_view Row, std::int32_t X) {
    if (X <= 0) {
        FCaretX = 0;
        return 0;
    }
    const std::string_view S = StripLineEnd(std::string_view(Row));
    const std::int32_t n = static_cast<std::int32_t>(S.size());
    const auto width = [&](std::int32_t k) {
        return Canvas().TextWidth(ExpandTabs(S.substr(0, ByteIndex(k))));
    };
    const std::int32_t W = width(n);
    if (W <= X) {
        FCaretX = W;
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
        const std::int32_t L =
            (c > 0 && types[ByteIndex(c - 1)] == cp932::ByteType::Lead) ? c - 1 : c;
        const std::int32_t Rt =
            std::min(n, (c < n && types[ByteIndex(c)] == cp932::ByteType::Lead) ? c + 2 : c + 1);
        const std::int32_t wl = width(L);
        const std::int32_t wr = width(Rt);
        const std::int32_t half = (wr - wl) / 2;
        if (wl <= X && X <= wr - half) {
            FCaretX = wl;
            return L;
        }
        if (wr - half < X && X <= wr) {
            FCaretX = wr;
            return Rt;
        }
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
            FCaretX = width(k);
            return k;
        }
    }
    FCaretX = W;
    return n;
}

void TKelEdit::MoveTextStart() {
    if (FCaret.Row == 0 && FCaret.Col == 0)
        return;
    Host().HideCaret();
    FCaret.Row = FCaret.Col = FPrefCol = FScrollX = FCaretX = FTopRow = 0;
    FPrevEnd.Row = FPrevEnd.Col = 0;
    Host().SetScrollPos(TScrollBarKind::Vert, 0, false);
    Host().SetScrollPos(TScrollBarKind::Horz, 0, false);
    UpdateVertScrollBar(true);
    UpdateHorzScrollBar(true);
    UpdateSelection();
    RepaintAll();
    PlaceCaret();
    Host().ShowCaret();
}

void TKelEdit::MoveTextEnd() {
    const std::int32_t last = Lines.Count() - 1;
    const auto endCol = static_cast<std::int32_t>(StripLineEnd(Lines.Get(last)).size());
    if (FCaret.Row == last && FCaret.Col == endCol)
        return;
    Host().HideCaret();
    FCaret.Row = last;
    FCaret.Col = FPrefCol = FScrollX = FCaretX = 0;
    // The repaint below draws the selection up to its moving end, so that
    // end moves with the previous one; MoveLineEnd then extends it.
    FPrevEnd.Row = FSelEnd.Row = FCaret.Row;
    FPrevEnd.Col = FSelEnd.Col = 0;
    FTopRow = FMaxTopRow;
    const std::int32_t scale = std::max(1, FVScrollScale);
    Host().SetScrollPos(TScrollBarKind::Vert, (FMaxTopRow + scale - 1) / scale, false);
    Host().SetScrollPos(TScrollBarKind::Horz, 0, false);
    UpdateVertScrollBar(true);
    UpdateHorzScrollBar(true);
    FSelActive = Host().IsKeyDown(vk::Shift) || FMouseTracking;
    if (!FSelActive) {
        FAnchor.Row = FCaret.Row;
        FAnchor.Col = FCaret.Col;
    }
    RepaintAll();
    PlaceCaret();
    Host().ShowCaret();
    MoveLineEnd();
}

void TKelEdit::UpdateSelection() {
    // Every caret move ends a run of typing or deleting.
    BreakUndoRun();
    const bool shift = Host().IsKeyDown(vk::Shift);
    if (!shift && !FMouseTracking && !(FVScrolling && FSelAll && !FInKeyDown)) {
        CollapseSelection();
    } else if (FTextDragging) {
        FPrevEnd.Row = FSelEnd.Row;
        FPrevEnd.Col = FSelEnd.Col;
        ExtendSelectionTo(Selection().End);
    } else {
        FSelActive = true;
        ExtendSelectionTo(Caret());
    }
}

void TKelEdit::MoveRight(bool ByWord) {
    FPrefCol = 0;
    const std::string R(Lines.Get(FCaret.Row));
    const std::int32_t c = FCaret.Col;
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
            FPrefCol = c;
            return;
        } else {
            P = R.substr(ByteIndex(c), 1);
            newCol = c + 1;
        }
        if (ByWord && P != "\r" && P != "\t" && P != nul) {
            std::string passed;
            FCaret.Col = FindWordBoundary(true, passed);
            P = passed;
        } else {
            FCaret.Col = newCol;
        }
        if (FCaret.Col >= ByteCount(R) && FCaret.Row < Lines.Count() - 1)
            P = nul; // the end of a soft row was passed
    }

    Host().HideCaret();
    if (P == "\r" || P == nul) {
        const bool wasScrolled = FScrollX != 0;
        FScrollX = 0;
        FCaret.Col = 0;
        FCaretX = 0;
        const std::int32_t row = FCaret.Row;
        if (FCaret.Row - FTopRow + FEdgeRows >= FVisibleRows)
            HandleVScroll(sb::LineDown, 0);
        // The scroll handler carries the caret along when the view moves.
        if (FCaret.Row == row && FCaret.Row < Lines.Count() - 1)
            ++FCaret.Row;
        FCaret.Col = 0;
        FCaretX = 0;
        if (wasScrolled)
            RepaintAll();
    } else if (P == "\t") {
        FCaretX = Canvas().TextWidth(ExpandTabs(R.substr(0, ByteIndex(FCaret.Col)))) - FScrollX;
        if (FTextAreaWidth - FCaretX - FHorzMargin < 0)
            HandleHScroll(sb::LineRight, 0);
    } else {
        FCaretX += Canvas().TextWidth(P);
        while (FTextAreaWidth - FCaretX - FHorzMargin < 0) {
            const std::int32_t before = FScrollX;
            HandleHScroll(sb::LineRight, 0);
            if (FScrollX == before)
                break;
        }
    }
    UpdateSelection();
    PlaceCaret();
    Host().ShowCaret();
    FPrefCol = FCaret.Col;
}

void TKelEdit::MoveLineStart() {
    Host().HideCaret();
    FCaret.Col = 0;
    FCaretX = 0;
    UpdateSelection();
    if (FScrollX != 0) {
        FScrollX = 0;
        RepaintAll();
    }
    FPrefCol = 0;
    PlaceCaret();
    Host().ShowCaret();
}

void TKelEdit::MoveLineEnd() {
    Host().HideCaret();
    const std::string_view T = StripLineEnd(Lines.Get(FCaret.Row));
    const std::int32_t w = Canvas().TextWidth(ExpandTabs(T));
    const std::int32_t oldScrollX = FScrollX;
    FScrollX = std::max(0, w - FTextAreaWidth + FHorzMargin);
    FCaretX = w - FScrollX;
    FCaret.Col = static_cast<std::int32_t>(T.size());
    UpdateSelection();
    if (FScrollX != oldScrollX)
        RepaintAll();
    FPrefCol = FCaret.Col;
    PlaceCaret();
    Host().ShowCaret();
}

void TKelEdit::MoveUpDown(int Direction) {
    if (Direction > 0 && FCaret.Row - FTopRow + FEdgeRows >= FVisibleRows) {
        // At the bottom edge the view scrolls and carries the caret.
        if (FRepeatCount < 0)
            FRepeatCount = 0;
        ++FRepeatCount;
        HandleVScroll(sb::LineDown, 0);
        // A text that fits the view does not scroll; the caret moves alone.
        if (FVScrollDone == 0)
            MoveVertically(1);
    } else if (Direction < 0 && FCaret.Row - FTopRow - FEdgeRows < 0) {
        if (FRepeatCount > 0)
            FRepeatCount = 0;
        --FRepeatCount;
        HandleVScroll(sb::LineUp, 0);
        if (FVScrollDone == 0)
            MoveVertically(-1);
    } else {
        MoveVertically(Direction);
    }
}

} // namespace qorvex
