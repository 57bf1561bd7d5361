// Keys and typed characters: which editor operation a key runs, and which
// typed characters become text. The editor's key commands are one table of
// (key, Ctrl, Shift, actions); the operations themselves refuse to edit a
// read-only text.

#include "editor/KelEdit.h"

#include <array>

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

// ---- The actions of the key table ----------------------------------------

using Action = void (*)(TKelEdit&);

// Page Up and Page Down scroll the view a page and carry the caret; when the
// view could not scroll, the caret moves the page by itself.
void PageBy(TKelEdit& e, int code) {
    e.HandleVScroll(code, 0);
    if (e.View().FVScrollDone == 0)
        e.MoveVertically(e.View().FVScrollAsked);
}

// clang-format off
void PageUp(TKelEdit& e) { PageBy(e, sb::PageUp); }
void PageDown(TKelEdit& e) { PageBy(e, sb::PageDown); }
void CharLeft(TKelEdit& e) { e.MoveLeft(false); }
void WordLeft(TKelEdit& e) { e.MoveLeft(true); }
void CharRight(TKelEdit& e) { e.MoveRight(false); }
void WordRight(TKelEdit& e) { e.MoveRight(true); }
void RowUp(TKelEdit& e) { e.MoveUpDown(-1); }
void RowDown(TKelEdit& e) { e.MoveUpDown(+1); }
void LineStart(TKelEdit& e) { e.MoveLineStart(); }
void LineEnd(TKelEdit& e) { e.MoveLineEnd(); }
void TextStart(TKelEdit& e) { e.MoveTextStart(); }
void TextEnd(TKelEdit& e) { e.MoveTextEnd(); }
void Backspace(TKelEdit& e) { e.BackspaceChar(); }
void BackspaceWord(TKelEdit& e) { e.DeleteWordLeft(); }
void Delete(TKelEdit& e) { e.DeleteChar(); }
void DeleteWord(TKelEdit& e) { e.DeleteWordRight(); }
void Tab(TKelEdit& e) { e.InsertTab(); }
void LineBreak(TKelEdit& e) { e.InsertLineBreak(); }
void Copy(TKelEdit& e) { e.CopyToClipboard(); }
void Cut(TKelEdit& e) { e.CutToClipboard(); }
void Paste(TKelEdit& e) { e.PasteFromClipboard(); }
void SelectAll(TKelEdit& e) { e.SelectAll(); }
void Undo(TKelEdit& e) { e.Undo(); }
void Redo(TKelEdit& e) { e.Redo(); }
// clang-format on

// Insert switches between insert and overwrite, also in a read-only editor.
void ToggleInsert(TKelEdit& e) {
    e.Doc().FInsertMode = !e.Doc().FInsertMode;
    e.DoChangeInsMode(e.Doc().FInsertMode);
}

enum class Mod { Up, Down, Any };

struct KeyCommand {
    std::uint16_t key;
    Mod ctrl;
    Mod shift;
    std::array<Action, 2> actions; // run in this order; unused slots empty
};

constexpr Mod U = Mod::Up;
constexpr Mod D = Mod::Down;
constexpr Mod A = Mod::Any;

// Shift with a movement key extends the selection: the movement operations
// consult Shift themselves, so no row needs it.
// clang-format off
constexpr KeyCommand KeyTable[] = {
    // key          Ctrl Shift actions, in order
    {vk::Back,        U, A, {Backspace}},
    {vk::Back,        D, A, {BackspaceWord}},
    {vk::Tab,         A, A, {Tab}},
    {vk::Return,      A, A, {LineBreak}},
    {vk::Prior,       A, A, {PageUp}},
    {vk::Next,        A, A, {PageDown}},
    {vk::End,         U, A, {LineEnd}},
    {vk::End,         D, A, {TextEnd}},
    {vk::Home,        U, A, {LineStart}},
    {vk::Home,        D, A, {TextStart}},
    {vk::Left,        U, A, {CharLeft}},
    {vk::Left,        D, A, {WordLeft}},
    {vk::Up,          A, A, {RowUp}},
    {vk::Right,       U, A, {CharRight}},
    {vk::Right,       D, A, {WordRight}},
    {vk::Down,        A, A, {RowDown}},
    {vk::Insert,      U, U, {ToggleInsert}},
    {vk::Insert,      U, D, {Paste}},
    {vk::Insert,      D, U, {Copy}},
    {vk::Insert,      D, D, {Copy, Paste}},
    {vk::Delete,      U, U, {Delete}},
    {vk::Delete,      U, D, {Cut}},
    {vk::Delete,      D, U, {DeleteWord}},
    {vk::Delete,      D, D, {DeleteWord, Cut}},
    {vk::KeyA,        D, A, {SelectAll}},
    {vk::KeyC,        D, A, {Copy}},
    {vk::KeyV,        D, A, {Paste}},
    {vk::KeyX,        D, A, {Cut}},
    {vk::KeyY,        D, A, {Redo}},
    {vk::KeyZ,        D, U, {Undo}},
    {vk::KeyZ,        D, D, {Redo}},
    {vk::OemComma,    D, A, {LineStart}},
    {vk::OemPeriod,   D, A, {LineEnd}},
};
// clang-format on

bool Matches(Mod want, bool down) {
    return want == Mod::Any || (want == Mod::Down) == down;
}

const KeyCommand* FindCommand(std::uint16_t key, const Modifiers& mod) {
    for (const KeyCommand& row : KeyTable)
        if (row.key == key && Matches(row.ctrl, mod.Ctrl) && Matches(row.shift, mod.Shift))
            return &row;
    return nullptr;
}

// FInput.FInKeyDown holds while the key's actions run, also when one fails.
class InKeyDown {
public:
    explicit InKeyDown(bool& flag) : flag_(flag) { flag_ = true; }
    ~InKeyDown() { flag_ = false; }
    InKeyDown(const InKeyDown&) = delete;
    InKeyDown& operator=(const InKeyDown&) = delete;

private:
    bool& flag_;
};

} // namespace

void TKelEdit::HandleKeyDown(std::uint16_t Key) {
    const Modifiers mod = ReadModifiers(FHost);
    {
        const InKeyDown inKeyDown(FInput.FInKeyDown);
        if (const KeyCommand* command = FindCommand(Key, mod)) {
            // A key of the editor acts where the caret is, in sight.
            BringCaretIntoView();
            for (Action action : command->actions)
                if (action)
                    action(*this);
        }
    }
    // The key event comes after the editor acted and cannot undo it.
    RaiseKeyDown(*this, Key, mod.AsShiftState());
}

void TKelEdit::HandleChar(std::uint32_t Code) {
    const Modifiers mod = ReadModifiers(FHost);
    const std::uint32_t code = Code & 0xFFFF;
    if (!FDoc.FReadOnly && !mod.Ctrl && IsTypeable(code)) {
        BringCaretIntoView();
        InputText(std::string(1, static_cast<char>(code)));
    }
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
    return FSettings.FWantTabs ? (code | dlgc::WantTab) : (code & ~dlgc::WantTab);
}

void TKelEdit::KeyUp(std::uint16_t Key) {
    FInput.FRepeatCount = 0;
    if (OnKeyUP) {
        std::uint16_t k = Key;
        OnKeyUP(*this, k, ReadModifiers(FHost).AsShiftState());
    }
}

} // namespace qorvex
