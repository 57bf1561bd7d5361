// The control's text operations: each runs on the document; one that
// changes the text shows the result once the outermost operation ends.

#include "editor/KelEdit.h"

#include <utility>

namespace qorvex {

// Like the other plain queries here, opens no edit scope, since there is no change to show.
std::string TKelEdit::ExpandTabs(std::string_view S) const {
    return FDoc.ExpandTabs(S);
}
std::string TKelEdit::GetLine(std::int32_t Index) {
    return FDoc.GetLine(Index);
}
DisplayPos TKelEdit::LogicalToDisplay(LogicalPos P) const {
    return FDoc.LogicalToDisplay(P);
}
LogicalPos TKelEdit::DisplayToLogical(DisplayPos P) const {
    return FDoc.DisplayToLogical(P);
}
LogicalPos TKelEdit::ToLogical(DisplayPos P) const {
    return FDoc.ToLogical(P);
}
DisplayPos TKelEdit::ToDisplay(LogicalPos P) const {
    return FDoc.ToDisplay(P);
}
bool TKelEdit::CutLogicalLine(std::string_view T, std::vector<std::string>& Rows) {
    return FDoc.CutLogicalLine(T, Rows);
}
bool TKelEdit::CutLogicalLine(std::string_view T, TKelStrings::RowBatch& Rows) {
    return FDoc.CutLogicalLine(T, Rows);
}
// Shown by the caller's Refresh.
void TKelEdit::ReflowRows(std::int32_t FirstRow, std::int32_t LastRow, bool Force,
                          bool MiddleLinesCut) {
    FDoc.ReflowRows(FirstRow, LastRow, Force, MiddleLinesCut);
}
void TKelEdit::ChangeWrapMode(bool Wrap) {
    // Declared before the document call so that it is destroyed after it: the constructor raises
    // FEditDepth, the destructor lowers it and calls Refresh at zero. Called inside another
    // operation, the depth goes 1, 2, 1, 0 and the screen is refreshed once, at the 0.
    const TEditScope edit(*this);
    FDoc.ChangeWrapMode(Wrap);
}
void TKelEdit::SetWordWrap(bool Value) {
    const TEditScope edit(*this);
    FDoc.SetWordWrap(Value);
}
void TKelEdit::SetColumn(std::int32_t Value) {
    const TEditScope edit(*this);
    FDoc.SetColumn(Value);
}

void TKelEdit::InsertAtCaret(const std::string& S) {
    const TEditScope edit(*this);
    FDoc.InsertAtCaret(S);
}
void TKelEdit::InsertCleanText(const std::string& S) {
    const TEditScope edit(*this);
    FDoc.InsertCleanText(S);
}
void TKelEdit::InsertString(const std::string& S, DisplayPos From, DisplayPos To) {
    const TEditScope edit(*this);
    FDoc.InsertString(S, From, To);
}
void TKelEdit::InputText(const std::string& S) {
    const TEditScope edit(*this);
    FDoc.InputText(S);
}
void TKelEdit::InsertTab() {
    const TEditScope edit(*this);
    FDoc.InsertTab();
}

void TKelEdit::GetSelText(std::string& S) {
    FDoc.GetSelText(S);
}
void TKelEdit::DeleteSelection() {
    // Refresh follows even if the document found nothing to delete.
    const TEditScope edit(*this);
    FDoc.DeleteSelection();
}
void TKelEdit::DropSelection() {
    const TEditScope edit(*this);
    FDoc.DropSelection();
}
void TKelEdit::InsertLineBreak() {
    const TEditScope edit(*this);
    FDoc.InsertLineBreak();
}
void TKelEdit::DeleteChar() {
    const TEditScope edit(*this);
    FDoc.DeleteChar();
}
bool TKelEdit::DeleteReadOnlyOrSelection() {
    const TEditScope edit(*this);
    // The result is taken before the scope ends, so the caller receives the document's answer
    // after any Refresh has run.
    return FDoc.DeleteReadOnlyOrSelection();
}
bool TKelEdit::RemoveCharAtCaret(TUndoKind Kind) {
    const TEditScope edit(*this);
    return FDoc.RemoveCharAtCaret(Kind);
}
void TKelEdit::ClearText() {
    const TEditScope edit(*this);
    FDoc.ClearText();
}
void TKelEdit::LoadRows(TKelStrings::RowBatch&& Rows) {
    const TEditScope edit(*this);
    // Rows has a name and so counts as an lvalue; without the move it would not bind to an rvalue
    // parameter. Callers should treat their batch as consumed.
    FDoc.LoadRows(std::move(Rows));
}

void TKelEdit::PushUndo(TUndoKind Kind, const std::string& Text, DisplayPos At) {
    // Recording alone triggers no Refresh; the operation that makes the edit holds the scope.
    FDoc.PushUndo(Kind, Text, At);
}
void TKelEdit::Undo() {
    // One step can cover several recorded edits; the scope shows them together.
    const TEditScope edit(*this);
    FDoc.Undo();
}
void TKelEdit::Redo() {
    const TEditScope edit(*this);
    FDoc.Redo();
}
void TKelEdit::ClearUndo() {
    // The destructor calls this too; an edit scope here would run Refresh on a control being torn
    // down.
    FDoc.ClearUndo();
}
void TKelEdit::BeginUndoStep() {
    // Groups history only, not painting: operations called between Begin and End each refresh on
    // their own unless the caller also holds a TEditScope.
    FDoc.BeginUndoStep();
}
void TKelEdit::EndUndoStep() {
    FDoc.EndUndoStep();
}

std::int32_t TKelEdit::ReplaceAllText(const std::string& What, const std::string& With,
                                      bool MatchCase) {
    // One scope spans the whole run, so many replacements cost a single Refresh.
    const TEditScope edit(*this);
    return FDoc.ReplaceAllText(What, With, MatchCase);
}
std::string TKelEdit::SelectedRowText() {
    return FDoc.SelectedRowText();
}

} // namespace qorvex
