// Text insertion: the caret insertion every way in ends in, typed and IME
// text in insert and overwrite mode, the Tab key, and range replacement.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"
#include "linestore/RowFormat.h"
#include "platform/cp932.h"

#include <algorithm>

namespace qorvex {

namespace {

// Last column the caret may take in a row: before its terminator, or after
// the last byte of a soft row.
std::int32_t TextEnd(std::string_view row) {
    return ByteCount(StripLineEnd(row));
}

std::int32_t CountLineBreaks(std::string_view s) {
    std::int32_t n = 0;
    for (std::size_t p = s.find(HardRowEnd); p != std::string_view::npos;
         p = s.find(HardRowEnd, p + 2))
        ++n;
    return n;
}

} // namespace

void TKelEdit::InsertAtCaret(const std::string& Text, bool Repaint) {
    // Callers clean text from outside before recording it; undo brings back
    // bytes that were in the rows, a lone lead byte included, and must get
    // them back unchanged. Stray CR or NUL bytes stay out in any case; text
    // without them is used as it is.
    if (HasCleanLineBreaks(Text))
        InsertCleanText(Text, Repaint);
    else
        InsertCleanText(NormalizeLineBreaks(Text), Repaint);
}

void TKelEdit::InsertCleanText(const std::string& S, bool Repaint) {
    if (S.empty())
        return;

    const std::int32_t r0 = FCaretRow;
    const std::string row(Lines.Get(r0));
    const auto col = static_cast<std::size_t>(std::clamp(FCaretCol, 0, ByteCount(row)));
    const std::string Left = row.substr(0, col);
    const std::string Right = row.substr(col);
    Host().HideCaret();

    if (S.find(HardRowEnd) != std::string::npos) {
        // The text is cut straight into rows; the caret row's text left and
        // right of the caret joins the first and the last of them.
        // With wrap on, the lines in between are cut as they go in; the
        // first and the last are re-cut below with the caret.
        const LineCutter cutLine = [this](std::string_view line, TKelStrings::RowBatch& rows) {
            CutLogicalLine(line, rows);
        };
        TKelStrings::RowBatch rows =
            CutIntoRows({Left, S, Right}, FWordWrap ? cutLine : LineCutter());
        const auto n = static_cast<std::int32_t>(rows.Count());
        // In before the old row goes out, so that a failure loses nothing.
        Lines.InsertRows(r0 + 1, std::move(rows));
        Lines.Delete(r0);
        FCaretRow = r0 + n - 1;
        FCaretCol = ByteCount(Lines.Get(FCaretRow)) - ByteCount(Right);
        // Inserted at the very end of a soft row, a text ending in a line
        // break leaves nothing after the break in its last row: the caret
        // belongs at the start of the row that follows.
        if (Right.empty() && EndsHard(S) && FCaretRow + 1 < Lines.Count()) {
            ++FCaretRow;
            FCaretCol = 0;
        }
        FCaretX = PrefixWidth(*this, Lines.Get(FCaretRow), FCaretCol) - FScrollX;
        if (FWordWrap) {
            ReflowRows(FCaretX, r0, FCaretRow, false, Repaint, true);
        } else if (Repaint) {
            if (!ScrollCaretIntoView(true)) {
                DrawRow(PrefixWidth(*this, Left, ByteCount(Left)) - FScrollX,
                        (r0 - FTopRow) * FRowHeight, Lines.Get(r0));
                ColorizeUrls(r0, r0);
                RepaintRows(TRepaintKind::FromRowDown, r0 + 1, 0);
                UpdateVertScrollBar(true);
                PlaceCaret();
            }
        }
    } else {
        Lines.Put(FCaretRow, Left + S + Right); // the row is rewritten in place
        FCaretCol = ByteCount(Left) + ByteCount(S);
        FCaretY = (FCaretRow - FTopRow) * FRowHeight;
        if (FWordWrap) {
            FCaretX = PrefixWidth(*this, Left, ByteCount(Left)) - FScrollX;
            ReflowRows(FCaretX, FCaretRow, FCaretRow, false, Repaint);
        } else {
            const std::string inserted = Left + S;
            FCaretX = PrefixWidth(*this, inserted, ByteCount(inserted)) - FScrollX;
            if (Repaint && !ScrollCaretIntoView(true)) {
                DrawRow(PrefixWidth(*this, Left, ByteCount(Left)) - FScrollX, FCaretY,
                        Lines.Get(FCaretRow));
                ColorizeUrls(FCaretRow, FCaretRow);
                UpdateVertScrollBar(true);
                UpdateHorzScrollBar(true);
                PlaceCaret();
            }
        }
    }
    Host().ShowCaret();
}

void TKelEdit::InsertString(const std::string& Text, DisplayPos From, DisplayPos To) {
    if (FReadOnly)
        return;
    const std::string S = NormalizeIncomingText(Text);
    const std::int32_t count = Lines.Count();
    const UndoStepScope step(*this);

    // Positions come from outside: snap them into the text and onto
    // character boundaries, as MoveCaretTo does, so that the replacement
    // can neither split a character nor reach into a line break.
    if (From.Row >= 0)
        FAnchorRow = From.Row;
    if (From.Col >= 0)
        FAnchorCol = From.Col;
    FAnchorRow = std::clamp(FAnchorRow, 0, count - 1);
    FAnchorCol = SnapToCharBoundary(Lines.Get(FAnchorRow), FAnchorCol);

    const auto [ToRow, ToCol] = To;
    if (ToRow < 0) {
        FCaretRow = FAnchorRow;
        FCaretCol = FAnchorCol;
        PushUndo(TUndoKind::Insert, S);
        InsertAtCaret(S, true);
        return;
    }

    // The end of the range.
    if (ToCol >= 0 && ToRow < count && (FWordWrap || ToCol < ByteCount(Lines.Get(ToRow)))) {
        std::int32_t r = ToRow;
        std::int32_t c = ToCol;
        if (FWordWrap) {
            // ToCol counts on into the following rows of the same logical line.
            while (r < count - 1 && !EndsHard(Lines.Get(r)) && c > ByteCount(Lines.Get(r))) {
                c -= ByteCount(Lines.Get(r));
                ++r;
            }
        }
        FCaretRow = r;
        FCaretCol = SnapToCharBoundary(Lines.Get(r), c);
    } else if (ToRow < count - 1) {
        FCaretRow = ToRow + 1;
        FCaretCol = 0;
    } else {
        FCaretRow = count - 1;
        FCaretCol = TextEnd(Lines.Get(FCaretRow));
    }

    // A replacement that keeps the number of rows only needs its own rows drawn.
    const std::int32_t k = FAnchorRow + CountLineBreaks(S);
    const bool quiet = !FWordWrap && k == FCaretRow;
    const std::int32_t firstDrawn = FAnchorRow;

    if (FCaretRow != FAnchorRow || FCaretCol != FAnchorCol)
        DeleteSelection(!quiet);
    PushUndo(TUndoKind::Insert, S);
    InsertAtCaret(S, !quiet);

    if (quiet && !ScrollCaretIntoView(true)) {
        Host().HideCaret();
        RepaintRows(TRepaintKind::RowRange, firstDrawn, k);
        UpdateVertScrollBar(true);
        UpdateHorzScrollBar(true);
        PlaceCaret();
        Host().ShowCaret();
    }
}

void TKelEdit::InputText(const std::string& Text) {
    const std::string S = NormalizeIncomingText(Text);
    if (S.empty())
        return;
    if (S.find(HardRowEnd) != std::string::npos) {
        // A committed string with line breaks cannot go into one row: it is
        // inserted like pasted text, whatever the mode.
        const UndoStepScope step(*this);
        if (HasSelection())
            DeleteSelection(true);
        PushUndo(TUndoKind::Insert, S);
        InsertAtCaret(S, true);
        FPrefCol = FCaretCol;
        return;
    }

    const UndoRunScope run(*this, TUndoRun::Typing);
    if (HasSelection()) {
        // Typing over a selection starts a step of its own.
        FHistory.SeparateNext();
        DeleteSelection(true);
    }
    FPrefCol = 0;
    Host().HideCaret();
    std::string T(Lines.Get(FCaretRow));
    std::string Pad;
    FCaretCol = std::clamp(FCaretCol, 0, TextEnd(T));
    FCaretX = PrefixWidth(*this, T, FCaretCol) - FScrollX;

    if (!FInsertMode && (FCaretCol < ByteCount(T) - 2 || !HasLineEnd(T))) {
        std::int32_t last = FCaretRow;
        JoinLogicalLine(FCaretRow, last, T);
        for (std::int32_t r = last; r > FCaretRow; --r)
            Lines.Delete(r);
        const std::int32_t L = ByteCount(T) - (HasLineEnd(T) ? 2 : 0);
        const std::int32_t avail = L - FCaretCol;
        std::int32_t n;
        if (L >= FCaretCol + ByteCount(S) &&
            cp932::ByteTypeAt(T, static_cast<std::size_t>(FCaretCol + ByteCount(S) - 1)) ==
                cp932::ByteType::Lead) {
            // Overwriting would leave half a character: take it whole and
            // keep the columns after it in place with a blank.
            n = std::min(avail, ByteCount(S) + 1);
            Pad.assign(1, ' ');
        } else {
            n = std::min(avail, ByteCount(S));
        }
        n = std::max(n, 0);
        PushUndo(TUndoKind::Overwrite,
                 T.substr(static_cast<std::size_t>(FCaretCol), static_cast<std::size_t>(n)),
                 Caret());
        T.erase(static_cast<std::size_t>(FCaretCol), static_cast<std::size_t>(n));
        if (!Pad.empty())
            T.insert(static_cast<std::size_t>(FCaretCol), Pad);
    }

    // The blank first, then the text before it: Redo puts both back with
    // the caret after the text.
    PushUndo(TUndoKind::Insert, Pad, Caret());
    PushUndo(TUndoKind::Insert, S, Caret());
    T.insert(static_cast<std::size_t>(FCaretCol), S);
    Lines.Put(FCaretRow, T);
    FCaretCol += ByteCount(S);
    if (FWordWrap) {
        ReflowRows(FCaretX, FCaretRow, FCaretRow, false, true);
    } else {
        DrawRow(FCaretX, (FCaretRow - FTopRow) * FRowHeight, T);
        ColorizeUrls(FCaretRow, FCaretRow);
    }

    FCaretX = PrefixWidth(*this, Lines.Get(FCaretRow), FCaretCol) - FScrollX;
    if (!FWordWrap)
        UpdateHorzScrollBar(true);
    while (FCaretX > FTextAreaWidth) {
        const std::int32_t before = FScrollX;
        HandleHScroll(sb::LineRight, 0);
        if (FScrollX == before)
            break;
    }
    FPrefCol = FCaretCol;
    FAnchorRow = FCaretRow;
    FAnchorCol = FCaretCol;
    FPrevEndRow = FCaretRow;
    FPrevEndCol = FCaretCol;
    PlaceCaret();
    Host().ShowCaret();
}

void TKelEdit::InsertTab() {
    if (FReadOnly)
        return;
    const UndoRunScope run(*this, TUndoRun::Typing);
    if (HasSelection()) {
        FHistory.SeparateNext();
        DeleteSelection(true);
    }
    const std::string tab = "\t";
    PushUndo(TUndoKind::Insert, tab);
    InsertAtCaret(tab, true);
}

} // namespace qorvex
