// Text exchange with the system clipboard in the plain-text format, through
// the host's clipboard interface.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"

namespace qorvex {

void TKelEdit::CopyToClipboard() {
    if (!HasSelection())
        return;
    const std::int32_t caretRow = FDoc.FCaret.Row;
    const std::int32_t caretCol = FDoc.FCaret.Col;
    const bool all = FDoc.FSelAll;
    std::string text;
    GetSelText(text);
    // Reading a select-all moves anchor and caret to the ends of the text;
    // the caret goes back where it was (the anchor stays at the start).
    if (all) {
        FDoc.FCaret.Row = caretRow;
        FDoc.FCaret.Col = caretCol;
    }
    switch (Host().WriteClipboardText(text)) {
    case TClipboardResult::Ok:
        break;
    case TClipboardResult::BlockFailed:
        Host().ShowMessage(ErrorClipboardBlock);
        break;
    case TClipboardResult::Failed:
        Host().ShowMessage(ErrorClipboard);
        break;
    }
}

void TKelEdit::CutToClipboard() {
    if (FDoc.FReadOnly || (!HasSelection()))
        return;
    CopyToClipboard();
    // The deletion goes on even when the copy failed: its undo record keeps
    // the text.
    DeleteSelection();
}

void TKelEdit::PasteFromClipboard() {
    if (FDoc.FReadOnly || !Host().ClipboardHasText())
        return;
    const std::optional<std::string> clip = Host().ReadClipboardText();
    if (clip)
        PasteText(*clip);
}

void TKelEdit::PasteText(const std::string& incoming) {
    if (FDoc.FReadOnly)
        return;
    BringCaretIntoView();
    // Clean text (the usual case) is used as it is, without a copy.
    const bool clean = IsCleanIncomingText(incoming);
    const std::string cleaned = clean ? std::string() : NormalizeIncomingText(incoming);
    const std::string& text = clean ? incoming : cleaned;
    const TEditScope edit(*this);
    const UndoStepScope step(FDoc);
    if (HasSelection())
        DeleteSelection();
    // Pasting always inserts, whatever the insert/overwrite mode.
    PushUndo(TUndoKind::Insert, text);
    // Clean incoming text has clean line breaks too: no second scan.
    InsertCleanText(text);
}

} // namespace qorvex
