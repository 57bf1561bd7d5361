// Text insertion: the caret insertion every way in ends in, typed and IME
// text in insert and overwrite mode, the Tab key, and range replacement.

#include "editor/model/EditSupport.h"
#include "editor/model/KelDocument.h"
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

void TKelDocument::InsertAtCaret(const std::string& Text) {
    // Callers clean text from outside before recording it; undo brings back
    // bytes that were in the rows, a lone lead byte included, and must get
    // them back unchanged. Stray CR or NUL bytes stay out in any case; text
    // without them is used as it is.
    if (HasCleanLineBreaks(Text))
        InsertCleanText(Text);
    else
        InsertCleanText(NormalizeLineBreaks(Text));
}

void TKelDocument::InsertCleanText(const std::string& S) {
    if (S.empty())
        return;

    const std::int32_t r0 = FCaret.Row;
    const std::string row(Lines.Get(r0));
    const auto col = static_cast<std::size_t>(std::clamp(FCaret.Col, 0, ByteCount(row)));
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
            CutIntoRows({Left, S, Right}, FWordWrap ? cutLine : LineCutter());
        const auto n = static_cast<std::int32_t>(rows.Count());
        // In before the old row goes out, so that a failure loses nothing.
        Lines.InsertRows(r0 + 1, std::move(rows));
        Lines.Delete(r0);
        FCaret.Row = r0 + n - 1;
        FCaret.Col = ByteCount(Lines.Get(FCaret.Row)) - ByteCount(Right);
        // Inserted at the very end of a soft row, a text ending in a line
        // break leaves nothing after the break in its last row: the caret
        // belongs at the start of the row that follows.
        if (Right.empty() && EndsHard(S) && FCaret.Row + 1 < Lines.Count()) {
            ++FCaret.Row;
            FCaret.Col = 0;
        }
        if (FWordWrap) {
            ReflowRows(r0, FCaret.Row, false, true);
        } else {
            FChange.RowsDown(r0);
            FChange.Follow(TCaretFollow::Show, true);
            CollapseToCaret();
            FPrefCol = FCaret.Col;
        }
    } else {
        Lines.Put(FCaret.Row, Left + S + Right); // the row is rewritten in place
        FCaret.Col = ByteCount(Left) + ByteCount(S);
        if (FWordWrap) {
            ReflowRows(FCaret.Row, FCaret.Row, false);
        } else {
            FChange.Rows(FCaret.Row, FCaret.Row);
            FChange.Follow(TCaretFollow::Show, true);
            CollapseToCaret();
            FPrefCol = FCaret.Col;
        }
    }
}

void TKelDocument::InsertString(const std::string& Text, DisplayPos From, DisplayPos To) {
    if (FReadOnly)
        return;
    const std::string S = NormalizeIncomingText(Text);
    const std::int32_t count = Lines.Count();
    const UndoStepScope step(*this);

    // Positions come from outside: snap them into the text and onto
    // character boundaries, as placing the caret does, so that the replacement
    // can neither split a character nor reach into a line break.
    if (From.Row >= 0)
        FAnchor.Row = From.Row;
    if (From.Col >= 0)
        FAnchor.Col = From.Col;
    FAnchor.Row = std::clamp(FAnchor.Row, 0, count - 1);
    FAnchor.Col = SnapToCharBoundary(Lines.Get(FAnchor.Row), FAnchor.Col);

    const auto [ToRow, ToCol] = To;
    if (ToRow < 0) {
        FCaret.Row = FAnchor.Row;
        FCaret.Col = FAnchor.Col;
        PushUndo(TUndoKind::Insert, S);
        InsertAtCaret(S);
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
        FCaret.Row = r;
        FCaret.Col = SnapToCharBoundary(Lines.Get(r), c);
    } else if (ToRow < count - 1) {
        FCaret.Row = ToRow + 1;
        FCaret.Col = 0;
    } else {
        FCaret.Row = count - 1;
        FCaret.Col = TextEnd(Lines.Get(FCaret.Row));
    }

    if (FCaret != FAnchor)
        DeleteSelection();
    PushUndo(TUndoKind::Insert, S);
    InsertAtCaret(S);
}

void TKelDocument::InputText(const std::string& Text) {
    const std::string S = NormalizeIncomingText(Text);
    if (S.empty())
        return;
    if (S.find(HardRowEnd) != std::string::npos) {
        // A committed string with line breaks cannot go into one row: it is
        // inserted like pasted text, whatever the mode.
        const UndoStepScope step(*this);
        if (HasSelection())
            DeleteSelection();
        PushUndo(TUndoKind::Insert, S);
        InsertAtCaret(S);
        FPrefCol = FCaret.Col;
        return;
    }

    const UndoRunScope run(*this, TUndoRun::Typing);
    if (HasSelection()) {
        // Typing over a selection starts a step of its own.
        FHistory.SeparateNext();
        DeleteSelection();
    }
    FPrefCol = 0;
    std::string T(Lines.Get(FCaret.Row));
    std::string Pad;
    FCaret.Col = std::clamp(FCaret.Col, 0, TextEnd(T));

    if (!FInsertMode && (FCaret.Col < ByteCount(T) - 2 || !HasLineEnd(T))) {
        TJoinedLine joined = JoinLogicalLine(FCaret.Row);
        T = std::move(joined.Text);
        for (std::int32_t r = joined.LastRow; r > FCaret.Row; --r)
            Lines.Delete(r);
        const std::int32_t L = ByteCount(T) - (HasLineEnd(T) ? 2 : 0);
        const std::int32_t avail = L - FCaret.Col;
        std::int32_t n;
        if (L >= FCaret.Col + ByteCount(S) &&
            cp932::ByteTypeAt(T, static_cast<std::size_t>(FCaret.Col + ByteCount(S) - 1)) ==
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
                 T.substr(static_cast<std::size_t>(FCaret.Col), static_cast<std::size_t>(n)),
                 Caret());
        T.erase(static_cast<std::size_t>(FCaret.Col), static_cast<std::size_t>(n));
        if (!Pad.empty())
            T.insert(static_cast<std::size_t>(FCaret.Col), Pad);
    }

    // The blank first, then the text before it: Redo puts both back with
    // the caret after the text.
    PushUndo(TUndoKind::Insert, Pad, Caret());
    PushUndo(TUndoKind::Insert, S, Caret());
    T.insert(static_cast<std::size_t>(FCaret.Col), S);
    Lines.Put(FCaret.Row, T);
    FCaret.Col += ByteCount(S);
    if (FWordWrap) {
        ReflowRows(FCaret.Row, FCaret.Row, false);
    } else {
        FChange.Rows(FCaret.Row, FCaret.Row);
        FChange.Follow(TCaretFollow::Typed, true);
    }
    FPrefCol = FCaret.Col;
    CollapseToCaret();
}

void TKelDocument::InsertTab() {
    if (FReadOnly)
        return;
    const UndoRunScope run(*this, TUndoRun::Typing);
    if (HasSelection()) {
        FHistory.SeparateNext();
        DeleteSelection();
    }
    const std::string tab = "\t";
    PushUndo(TUndoKind::Insert, tab);
    InsertAtCaret(tab);
}

} // namespace qorvex
