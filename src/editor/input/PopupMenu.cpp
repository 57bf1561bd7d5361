// The editor's popup menu: what it offers, which entries can act, and the
// commands it runs. The host shows the menu; the editor decides its content.

#include "editor/KelEdit.h"

namespace qorvex {

std::vector<TMenuEntry> TKelEdit::PopupMenuEntries() {
    // An active selection whose ends coincide counts as none, so Cut, Copy and Delete stay
    // disabled for it.
    const bool selected = (FDoc.FSelActive && !Selection().Empty()) || FDoc.FSelAll;
    const bool editable = !FDoc.FReadOnly;
    // Copy needs no editable text and so works in a read-only editor. Select All is disabled when
    // row 0 holds nothing but the end-of-text terminator, as in an empty text.
    return {
        {cmd::Undo, "Ctrl+Z", CanUndo()},
        {cmd::Redo, "Ctrl+Y", CanRedo()},
        {},
        {cmd::Cut, "Ctrl+X", editable && selected},
        {cmd::Copy, "Ctrl+C", selected},
        {cmd::Paste, "Ctrl+V", editable && Host().ClipboardHasText()},
        {cmd::Delete, "Del", editable && selected},
        {},
        {cmd::SelectAll, "Ctrl+A", FDoc.Lines.Get(0) != FinalRowEnd},
    };
}

void TKelEdit::ShowPopupMenu(int X, int Y) {
    if (!Host().HasPopupMenu())
        return;
    // A result of 0 runs nothing.
    if (const int command = Host().PopupMenuAt(X, Y, PopupMenuEntries()))
        RunMenuCommand(command);
}

void TKelEdit::RunMenuCommand(int Command) {
    // The handler sees every command first; returning true replaces the built-in action.
    if (OnMenuCommand && OnMenuCommand(*this, Command))
        return;
    switch (Command) {
    case cmd::Undo:
        Undo();
        break;
    case cmd::Redo:
        Redo();
        break;
    case cmd::Cut:
        CutToClipboard();
        break;
    case cmd::Copy:
        CopyToClipboard();
        break;
    case cmd::Paste:
        PasteFromClipboard();
        break;
    case cmd::Delete:
        // TKelDocument::DeleteSelection tests neither condition itself. With nothing selected this
        // does nothing, whereas TKelDocument::DeleteChar would remove the character at the caret.
        if (!FDoc.FReadOnly && HasSelection())
            DeleteSelection();
        break;
    case cmd::SelectAll:
        SelectAll();
        break;
    default:
        break;
    }
}

} // namespace qorvex
