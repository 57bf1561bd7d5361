// Underlining web and mail addresses in the drawn rows.

#include "editor/KelEdit.h"

namespace qorvex {

void TKelEdit::ColorizeUrls(std::int32_t /*From*/, std::int32_t /*To*/, const TRect* /*Clip*/) {}

void TKelEdit::PaintUrlRun(std::int32_t /*Start*/, std::int32_t /*End*/, std::int32_t /*Row*/,
                           const TRect* /*Clip*/) {}

} // namespace qorvex
