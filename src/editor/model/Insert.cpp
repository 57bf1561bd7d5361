// Inserting text at the caret, typed characters and tabs.

#include "editor/KelEdit.h"

namespace qorvex {

void TKelEdit::InsertAtCaret(const std::string& /*S*/, bool /*Repaint*/) {}

void TKelEdit::InsertString(const std::string& /*S*/, std::int32_t /*FromCol*/,
                            std::int32_t /*FromRow*/, std::int32_t /*ToCol*/,
                            std::int32_t /*ToRow*/) {}

void TKelEdit::InputText(const std::string& /*S*/) {}

void TKelEdit::InsertTab() {}

} // namespace qorvex
