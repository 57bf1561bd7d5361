#pragma once
// The program's own message box. The system's box draws in the system's UI
// font, which on a non-Japanese system shows Japanese as empty boxes; this
// one draws its text and buttons in the Japanese face the program chose for
// the editor. Return presses the default button, Escape and the close box
// the cancel button, and Ctrl+C copies the text, as in the system's box.

#include <windows.h>

#include <string>
#include <vector>

namespace qorvex::win32 {

enum class MessageKind { Plain, Error, Question };

struct MessageDialogOptions {
    // Labels (Shift-JIS), left to right; "&" marks an access key.
    std::vector<std::string> buttons{"OK"};
    int defaultButton = 0;
    int cancelButton = -1; // -1: the last button
    MessageKind kind = MessageKind::Plain;
    std::string caption; // Shift-JIS; empty: the program's title
    // Lines (Shift-JIS) shown below the text in a list that scrolls inside
    // the box when the whole would not fit the screen; `tail` follows it.
    // The text, the tail and the buttons stay in view.
    std::vector<std::string> list;
    std::string tail;
};

// The window class of the box, for code that looks for a box on screen.
inline constexpr wchar_t kMessageDialogClass[] = L"QorvexMessage";
// The control holding the box's text (as the system's box numbers it).
inline constexpr int kMessageTextId = 0xFFFF;
// The list and the text after it, when given.
inline constexpr int kMessageListId = 0xFFFE;
inline constexpr int kMessageTailId = 0xFFFD;
// The first button's id; the others follow.
inline constexpr int kMessageFirstButtonId = 1000;

// Shows `text` (Shift-JIS; CR LF or LF breaks lines) modally over `owner`
// (nullptr: no owner) and returns the index of the button pressed. The box
// is never taller than the screen's work area: a text too long for it
// scrolls. Ctrl+C copies the text, the list and the tail.
int ShowMessageDialog(HWND owner, const std::string& text,
                      const MessageDialogOptions& options = {});

} // namespace qorvex::win32
