#pragma once
// The main window's Paste command (button, menu, Ctrl+V) on its editor.
// Race text copied from a page mostly comes without a final line break, and
// the next paste must start a line of its own; but a paste into the middle
// of a line must not split it.

#include "editor/KelEdit.h"

namespace qorvex::app {

// Pastes the clipboard's text at the caret and adds a line break only when
// the text did not end with one and the caret then stands at the end of its
// line. The paste and its line break are one undo step.
void PasteKeepingLines(TKelEdit& editor);

} // namespace qorvex::app
