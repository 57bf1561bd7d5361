// Text committed by the input method, and the composition events.

#include "editor/KelEdit.h"

namespace qorvex {

void TKelEdit::HandleImeComposition(std::uint32_t /*LParam*/) {}

int TKelEdit::HandleImeChar() {
    return 0;
}

void TKelEdit::DefaultHandler(std::uint32_t Msg) {
    if (Msg == wm::ImeStartComposition) {
        DoIMEChanging();
    } else if (Msg == wm::ImeEndComposition) {
        DoIMEChanged();
    }
}

} // namespace qorvex
