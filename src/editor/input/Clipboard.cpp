// Copy, cut and paste through the host's clipboard.

#include "editor/KelEdit.h"

namespace qorvex {

void TKelEdit::CopyToClipboard() {}

void TKelEdit::CutToClipboard() {}

void TKelEdit::PasteFromClipboard() {}

} // namespace qorvex
