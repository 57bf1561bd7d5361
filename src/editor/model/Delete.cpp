// Deleting text, breaking lines and clearing the editor.

#include "editor/KelEdit.h"

namespace qorvex {

void TKelEdit::GetSelText(std::string& S) {
    S.clear();
}

void TKelEdit::DeleteSelection(bool /*Repaint*/) {}

void TKelEdit::InsertLineBreak() {}

void TKelEdit::DeleteChar() {}

void TKelEdit::BackspaceChar() {}

void TKelEdit::DeleteWordRight() {}

void TKelEdit::DeleteWordLeft() {}

void TKelEdit::ClearText() {}

} // namespace qorvex
