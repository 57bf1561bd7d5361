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

} // namespace

void TKelEdit::InsertAtCaret(const std::string& Text) {
    // Callers clean text from outside before recording it; undo brings back
    // bytes that were in the rows, a lone lead byte included, and must get
    // them back unchanged. Stray CR or NUL bytes stay out in any case; text
    // without them is used as it is.
    if (HasCleanLineBreaks(Text))
        InsertCleanText(Text);
    else
        InsertCleanText(NormalizeLineBreaks(Text));
}

void TKelEdit::InsertCleanText(const std::string& S) {
    if (S.empty())
        return;
    const TEditScope edit(*this);

    const std::int32_t r0 = FDoc.FCaret.Row;
    const std::string row(FDoc.Lines.Get(r0));
    const auto col = static_cast<std::size_t>(std::clamp(FDoc.FCaret.Col, 0, ByteCount(row)));
    const std::string Left = row.substr(0, col);
    const std::string Right = row.substr(col);

    if (S.find(HardRowEnd) != std::string::npos) {
        // The text is cut straight into rows; the caret row's text left and
        // right of the caret joins the first and the last of them.
        // With wrap on, the lines in between are cut as they go in; the
        // first and the last are re-cut below with the caret.
        const LineCutter cutLine = [this](std::string_view line, TKelStrings::RowBatch& rows) {
            CutLogicalLine(line, rows);
        };
        TKelStrings::RowBatch rows =
            CutIntoRows({Left, S, Right}, FDoc.FWordWrap ? cutLine : LineCutter());
        const auto n = static_cast<std::int32_t>(rows.Count());
        // In before the old row goes out, so that a failure loses nothing.
        FDoc.Lines.InsertRows(r0 + 1, std::move(rows));
        FDoc.Lines.Delete(r0);
        FDoc.FCaret.Row = r0 + n - 1;
        FDoc.FCaret.Col = ByteCount(FDoc.Lines.Get(FDoc.FCaret.Row)) - ByteCount(Right);
        // Inserted at the very end of a soft row, a text ending in a line
        // break leaves nothing after the break in its last row: the caret
        // belongs at the start of the row that follows.
        if (Right.empty() && EndsHard(S) && FDoc.FCaret.Row + 1 < FDoc.Lines.Count()) {
            ++FDoc.FCaret.Row;
            FDoc.FCaret.Col = 0;
        }
        if (FDoc.FWordWrap) {
            ReflowRows(r0, FDoc.FCaret.Row, false, true);
        } else {
            FDoc.FChange.RowsDown(r0);
            FDoc.FChange.Follow(TCaretFollow::Show, true);
            CollapseToCaret();
            FDoc.FPrefCol = FDoc.FCaret.Col;
        }
    } else {
        FDoc.Lines.Put(FDoc.FCaret.Row, Left + S + Right); // the row is rewritten in place
        FDoc.FCaret.Col = ByteCount(Left) + ByteCount(S);
        if (FDoc.FWordWrap) {
            ReflowRows(FDoc.FCaret.Row, FDoc.FCaret.Row, false);
        } else {
            FDoc.FChange.Rows(FDoc.FCaret.Row, FDoc.FCaret.Row);
            FDoc.FChange.Follow(TCaretFollow::Show, true);
            CollapseToCaret();
            FDoc.FPrefCol = FDoc.FCaret.Col;
        }
    }
}

void TKelEdit::InsertString(const std::string& Text, DisplayPos From, DisplayPos To) {
    if (FSettings.FReadOnly)
        return;
    const TEditScope edit(*this);
    const std::string S = NormalizeIncomingText(Text);
    const std::int32_t count = FDoc.Lines.Count();
    const UndoStepScope step(*this);

    // Positions come from outside: snap them into the text and onto
    // character boundaries, as placing the caret does, so that the replacement
    // can neither split a character nor reach into a line break.
    if (From.Row >= 0)
        FDoc.FAnchor.Row = From.Row;
    if (From.Col >= 0)
        FDoc.FAnchor.Col = From.Col;
    FDoc.FAnchor.Row = std::clamp(FDoc.FAnchor.Row, 0, count - 1);
    FDoc.FAnchor.Col = SnapToCharBoundary(FDoc.Lines.Get(FDoc.FAnchor.Row), FDoc.FAnchor.Col);

    const auto [ToRow, ToCol] = To;
    if (ToRow < 0) {
        FDoc.FCaret.Row = FDoc.FAnchor.Row;
        FDoc.FCaret.Col = FDoc.FAnchor.Col;
        PushUndo(TUndoKind::Insert, S);
        InsertAtCaret(S);
        return;
    }

    // The end of the range.
    if (ToCol >= 0 && ToRow < count &&
        (FDoc.FWordWrap || ToCol < ByteCount(FDoc.Lines.Get(ToRow)))) {
        std::int32_t r = ToRow;
        std::int32_t c = ToCol;
        if (FDoc.FWordWrap) {
            // ToCol counts on into the following rows of the same logical line.
            while (r < count - 1 && !EndsHard(FDoc.Lines.Get(r)) &&
                   c > ByteCount(FDoc.Lines.Get(r))) {
                c -= ByteCount(FDoc.Lines.Get(r));
                ++r;
            }
        }
        FDoc.FCaret.Row = r;
        FDoc.FCaret.Col = SnapToCharBoundary(FDoc.Lines.Get(r), c);
    } else if (ToRow < count - 1) {
        FDoc.FCaret.Row = ToRow + 1;
        FDoc.FCaret.Col = 0;
    } else {
        FDoc.FCaret.Row = count - 1;
        FDoc.FCaret.Col = TextEnd(FDoc.Lines.Get(FDoc.FCaret.Row));
    }

    if (FDoc.FCaret != FDoc.FAnchor)
        DeleteSelection();
    PushUndo(TUndoKind::Insert, S);
    InsertAtCaret(S);
}

void TKelEdit::InputText(const std::string& Text) {
    const std::string S = NormalizeIncomingText(Text);
    if (S.empty())
        return;
    const TEditScope edit(*this);
    if (S.find(HardRowEnd) != std::string::npos) {
        // A committed string with line breaks cannot go into one row: it is
        // inserted like pasted text, whatever the mode.
        const UndoStepScope step(*this);
        if (HasSelection())
            DeleteSelection();
        PushUndo(TUndoKind::Insert, S);
        InsertAtCaret(S);
        FDoc.FPrefCol = FDoc.FCaret.Col;
        return;
    }

    const UndoRunScope run(*this, TUndoRun::Typing);
    if (HasSelection()) {
        // Typing over a selection starts a step of its own.
        FDoc.FHistory.SeparateNext();
        DeleteSelection();
    }
    FDoc.FPrefCol = 0;
    std::string T(FDoc.Lines.Get(FDoc.FCaret.Row));
    std::string Pad;
    FDoc.FCaret.Col = std::clamp(FDoc.FCaret.Col, 0, TextEnd(T));

    if (!FInput.FInsertMode && (FDoc.FCaret.Col < ByteCount(T) - 2 || !HasLineEnd(T))) {
        TJoinedLine joined = JoinLogicalLine(FDoc.FCaret.Row);
        T = std::move(joined.Text);
        for (std::int32_t r = joined.LastRow; r > FDoc.FCaret.Row; --r)
            FDoc.Lines.Delete(r);
        const std::int32_t L = ByteCount(T) - (HasLineEnd(T) ? 2 : 0);
        const std::int32_t avail = L - FDoc.FCaret.Col;
        std::int32_t n;
        if (L >= FDoc.FCaret.Col + ByteCount(S) &&
            cp932::ByteTypeAt(T, static_cast<std::size_t>(FDoc.FCaret.Col + ByteCount(S) - 1)) ==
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
                 T.substr(static_cast<std::size_t>(FDoc.FCaret.Col), static_cast<std::size_t>(n)),
                 Caret());
        T.erase(static_cast<std::size_t>(FDoc.FCaret.Col), static_cast<std::size_t>(n));
        if (!Pad.empty())
            T.insert(static_cast<std::size_t>(FDoc.FCaret.Col), Pad);
    }

    // The blank first, then the text before it: Redo puts both back with
    // the caret after the text.
    PushUndo(TUndoKind::Insert, Pad, Caret());
    PushUndo(TUndoKind::Insert, S, Caret());
    T.insert(static_cast<std::size_t>(FDoc.FCaret.Col), S);
    FDoc.Lines.Put(FDoc.FCaret.Row, T);
    FDoc.FCaret.Col += ByteCount(S);
    if (FDoc.FWordWrap) {
        ReflowRows(FDoc.FCaret.Row, FDoc.FCaret.Row, false);
    } else {
        FDoc.FChange.Rows(FDoc.FCaret.Row, FDoc.FCaret.Row);
        FDoc.FChange.Follow(TCaretFollow::Typed, true);
    }
    FDoc.FPrefCol = FDoc.FCaret.Col;
    CollapseToCaret();
}

void TKelEdit::InsertTab() {
    if (FSettings.FReadOnly)
        return;
    const TEditScope edit(*this);
    const UndoRunScope run(*this, TUndoRun::Typing);
    if (HasSelection()) {
        FDoc.FHistory.SeparateNext();
        DeleteSelection();
    }
    const std::string tab = "\t";
    PushUndo(TUndoKind::Insert, tab);
    InsertAtCaret(tab);
}

} // namespace qorvex
