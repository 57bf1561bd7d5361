// Display rows: tab expansion, the cut rule, wrapping and the conversions
// between display positions and logical positions.

#include "editor/KelEdit.h"

#include <algorithm>

namespace qorvex {

std::string TKelEdit::ExpandTabs(std::string_view S) const {
    return std::string(S);
}

std::string TKelEdit::GetLine(std::int32_t /*Index*/) {
    return {};
}

void TKelEdit::JoinLogicalLine(std::int32_t Row, std::int32_t& LastRow, std::string& Text) {
    Text.clear();
    LastRow = Row;
}

void TKelEdit::LogicalToDisplay(std::int32_t& /*Col*/, std::int32_t& /*Row*/) {}

void TKelEdit::DisplayToLogical(std::int32_t& /*Col*/, std::int32_t& /*Row*/) {}

void TKelEdit::WrapAllLines(std::vector<std::string>& /*List*/) {}

void TKelEdit::ChangeWrapMode(bool Wrap, bool /*Repaint*/) {
    FWordWrap = Wrap;
}

void TKelEdit::SetWordWrap(bool Value) {
    if (Value != FWordWrap) {
        ChangeWrapMode(Value, true);
    }
}

void TKelEdit::SetColumn(std::int32_t Value) {
    if (Value == FColumn) {
        return;
    }
    FColumn = std::max<std::int32_t>(2, Value);
    if (FWordWrap) {
        ChangeWrapMode(false, false);
        ChangeWrapMode(true, true);
    }
}

void TKelEdit::ReflowRows(std::int32_t /*X*/, std::int32_t /*FirstRow*/, std::int32_t /*LastRow*/,
                          bool /*Force*/, bool /*Repaint*/) {}

} // namespace qorvex
