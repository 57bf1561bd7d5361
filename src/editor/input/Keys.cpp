// Keys and typed characters.

#include "editor/KelEdit.h"

namespace qorvex {

void TKelEdit::HandleKeyDown(std::uint16_t /*Key*/) {}

void TKelEdit::HandleChar(std::uint32_t /*Code*/) {}

int TKelEdit::HandleSysKeyDown(std::uint16_t /*Key*/) {
    return 0;
}

int TKelEdit::HandleSysChar(std::uint32_t /*Code*/) {
    return 0;
}

std::uint32_t TKelEdit::HandleGetDlgCode(std::uint32_t DefaultCode) const {
    std::uint32_t code = DefaultCode | dlgc::WantArrows | dlgc::WantChars;
    return FWantTabs ? (code | dlgc::WantTab) : (code & ~dlgc::WantTab);
}

void TKelEdit::KeyUp(std::uint16_t /*Key*/) {
    FRepeatCount = 0;
}

} // namespace qorvex
