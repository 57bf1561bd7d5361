// Painting the rows, their marks and the margins.

#include "editor/KelEdit.h"

namespace qorvex {

void TKelEdit::Paint() {
    RepaintAll();
}

void TKelEdit::RepaintAll() {}

void TKelEdit::RepaintRows(int /*Kind*/, std::int32_t /*From*/, std::int32_t /*To*/) {}

void TKelEdit::DrawRows(std::int32_t /*From*/, std::int32_t /*To*/) {}

void TKelEdit::PaintMargins() {}

void TKelEdit::DrawRow(std::int32_t /*X*/, std::int32_t /*Y*/, const std::string& /*S*/) {}

void TKelEdit::DrawRowPart(std::int32_t /*Row*/, std::int32_t /*FromCol*/, std::int32_t /*ToCol*/,
                           bool /*Selected*/, const std::string& /*S*/) {}

void TKelEdit::DrawLineEndMark(std::int32_t /*X*/, std::int32_t /*Y*/,
                               std::string_view /*Terminator*/) {}

void TKelEdit::DrawWideSpaceMarks(const TRect& /*Clip*/, std::int32_t /*X*/, std::int32_t /*Y*/,
                                  std::string /*Text*/, bool /*Selected*/) {}

void TKelEdit::DotLineStep(int /*X*/, int /*Y*/, TDotLine& /*Dot*/) {}

} // namespace qorvex
