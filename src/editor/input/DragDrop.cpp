// Dragging the selected text to another place in the editor.

#include "editor/KelEdit.h"

namespace qorvex {

void TKelEdit::DoStartDrag() {}

void TKelEdit::DragOver(const void* Source, int /*X*/, int /*Y*/, TDragState /*State*/,
                        bool& Accept) {
    Accept = Source == this;
}

void TKelEdit::DragDrop(const void* /*Source*/, int /*X*/, int /*Y*/) {}

void TKelEdit::DoEndDrag(const void* /*Target*/, int /*X*/, int /*Y*/) {}

void TKelEdit::WndProc(std::uint32_t /*Msg*/) {}

} // namespace qorvex
