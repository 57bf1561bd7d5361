// Drawing the selection and keeping it up to date as its end moves.

#include "editor/KelEdit.h"

namespace qorvex {

void TKelEdit::SelectAll() {}

void TKelEdit::PaintSelection() {}

void TKelEdit::ExtendSelectionTo(std::int32_t /*Col*/, std::int32_t /*Row*/) {}

void TKelEdit::CollapseSelection() {}

} // namespace qorvex
