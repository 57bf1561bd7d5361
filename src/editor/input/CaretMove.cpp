// Moving the caret by characters, words, rows and pages; character classes.

#include "editor/KelEdit.h"

namespace qorvex {

void TKelEdit::MoveRight(bool /*ByWord*/) {}

void TKelEdit::MoveLeft(bool /*ByWord*/) {}

void TKelEdit::MoveLineStart() {}

void TKelEdit::MoveLineEnd() {}

void TKelEdit::MoveUpDown(int /*Direction*/) {}

void TKelEdit::MoveVertically(std::int32_t /*Rows*/) {}

void TKelEdit::MoveTextStart() {}

void TKelEdit::MoveTextEnd() {}

std::int32_t TKelEdit::ColumnAtX(const std::string& /*Row*/, std::int32_t /*X*/) {
    return 0;
}

std::int32_t TKelEdit::FindWordBoundary(bool /*Forward*/, std::string& Passed) {
    Passed.clear();
    return FCaretCol;
}

int TKelEdit::CharClass(std::uint32_t /*Code*/) {
    return 0;
}

void TKelEdit::UpdateSelection() {}

} // namespace qorvex
