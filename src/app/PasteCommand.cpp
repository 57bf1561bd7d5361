#include "app/PasteCommand.h"

#include "editor/KelEdit.h"
#include "linestore/RowFormat.h"

namespace qorvex::app {

namespace {

// The caret stands before the terminator of a hard line end or of the text.
bool CaretAtLineEnd(const TKelEdit& editor) {
    const std::string_view row = editor.Doc().Lines.Get(editor.Doc().FCaret.Row);
    if (row.size() < HardRowEnd.size())
        return false;
    const std::string_view end = row.substr(row.size() - HardRowEnd.size());
    return (end == HardRowEnd || end == FinalRowEnd) &&
           static_cast<std::size_t>(editor.Doc().FCaret.Col) == row.size() - HardRowEnd.size();
}

// The caret stands right after a hard line break: what was pasted ended with one.
bool CaretAfterLineBreak(const TKelEdit& editor) {
    if (editor.Doc().FCaret.Col != 0 || editor.Doc().FCaret.Row == 0)
        return false;
    const std::string_view before = editor.Doc().Lines.Get(editor.Doc().FCaret.Row - 1);
    return before.size() >= HardRowEnd.size() &&
           before.substr(before.size() - HardRowEnd.size()) == HardRowEnd;
}

} // namespace

void PasteKeepingLines(TKelEdit& editor) {
    if (editor.ReadOnly() || !editor.Host().ClipboardHasText())
        return;
    // The paste and its line break are one step, drawn once.
    const TEditScope edit(editor);
    const UndoStepScope step(editor.Doc());
    const DisplayPos before = editor.Caret();
    const std::int32_t rowsBefore = editor.Doc().Lines.Count();
    const bool replacing = editor.HasSelection();
    editor.PasteFromClipboard();
    // Nothing went in (an empty clipboard text over no selection): no line
    // break either.
    const bool pasted =
        replacing || editor.Caret() != before || editor.Doc().Lines.Count() != rowsBefore;
    if (pasted && !CaretAfterLineBreak(editor) && CaretAtLineEnd(editor))
        editor.InsertString(std::string(HardRowEnd));
}

} // namespace qorvex::app
