// Keys and typed characters: which editor operation a key runs, and which
// typed characters become text.

#include "editor/KelEdit.h"

namespace qorvex {
namespace {

// Modifier state read from the keyboard at the moment the message is
// handled, never from the message itself.
struct Modifiers {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;

    TShiftState AsShiftState() const {
        TShiftState s = 0;
        if (Shift)
            s |= ssShift;
        if (Ctrl)
            s |= ssCtrl;
        if (Alt)
            s |= ssAlt;
        return s;
    }
};

Modifiers ReadModifiers(EditorHost& host) {
    const auto state = host.KeyboardState();
    Modifiers m;
    m.Shift = (state[vk::Shift] & 0x80) != 0;
    m.Ctrl = (state[vk::Control] & 0x80) != 0;
    m.Alt = (state[vk::Menu] & 0x80) != 0;
    return m;
}

// Single-byte characters that may be typed: printable ASCII and the
// half-width katakana range of code page 932. Everything else is a control
// character or one byte of a double-byte character, which never arrives
// alone.
bool IsTypeable(std::uint32_t code) {
    return (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xDF);
}

void RaiseKeyDown(TKelEdit& edit, std::uint16_t key, TShiftState shift) {
    if (edit.OnKeyDown) {
        std::uint16_t k = key;
        edit.OnKeyDown(edit, k, shift);
    }
}

} // namespace

void TKelEdit::HandleKeyDown(std::uint16_t Key) {
    FInKeyDown = true;
    const Modifiers mod = ReadModifiers(FHost);
    switch (Key) {
    case vk::Back:
        if (!FReadOnly) {
            if (mod.Ctrl)
                DeleteWordLeft();
            else
                BackspaceChar();
        }
        break;
    case vk::Tab:
        InsertTab();
        break;
    case vk::Return:
        InsertLineBreak();
        break;
    case vk::Delete:
        if (!mod.Ctrl && !mod.Shift) {
            DeleteChar();
        } else if (!mod.Ctrl) {
            CutToClipboard();
        } else if (!FReadOnly) {
            DeleteWordRight();
            if (mod.Shift)
                CutToClipboard();
        }
        break;
    default:
        // The rest of the key table (movement, clipboard and selection
        // shortcuts, Insert) comes with the full keyboard handling.
        break;
    }
    FInKeyDown = false;
    // The key event comes after the editor acted and cannot undo it.
    RaiseKeyDown(*this, Key, mod.AsShiftState());
}

void TKelEdit::HandleChar(std::uint32_t Code) {
    const Modifiers mod = ReadModifiers(FHost);
    const std::uint32_t code = Code & 0xFFFF;
    if (!FReadOnly && !mod.Ctrl && IsTypeable(code))
        InputText(std::string(1, static_cast<char>(code)));
    if (OnKeyPress) {
        char key = static_cast<char>(code);
        OnKeyPress(*this, key);
    }
}

int TKelEdit::HandleSysKeyDown(std::uint16_t Key) {
    RaiseKeyDown(*this, Key, ReadModifiers(FHost).AsShiftState());
    return 0;
}

int TKelEdit::HandleSysChar(std::uint32_t /*Code*/) {
    return 0;
}

std::uint32_t TKelEdit::HandleGetDlgCode(std::uint32_t DefaultCode) const {
    std::uint32_t code = DefaultCode | dlgc::WantArrows | dlgc::WantChars;
    return FWantTabs ? (code | dlgc::WantTab) : (code & ~dlgc::WantTab);
}

void TKelEdit::KeyUp(std::uint16_t Key) {
    FRepeatCount = 0;
    if (OnKeyUP) {
        std::uint16_t k = Key;
        OnKeyUP(*this, k, ReadModifiers(FHost).AsShiftState());
    }
}

} // namespace qorvex
