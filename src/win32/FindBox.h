#pragma once
// The find box: a modeless window owned by the main window, with the search
// field, the replace field (shown for Replace), the match-case box and the
// buttons. Its texts are drawn in the Japanese face the program chose for
// the editor. What a search has to say (it went round the end of the text,
// nothing matches) goes to the box's status line without stopping the user;
// while the box is hidden it goes to the function the owner gives. The box
// is hidden, not destroyed, when it closes, so its fields keep the last
// search for F3.

#include "app/Messages.h"
#include "editor/KelEdit.h"
#include "win32/BoundWindow.h"
#include "win32/EditorWindow.h"
#include "win32/GdiHandles.h"

#include <windows.h>

#include <array>
#include <functional>
#include <string>

namespace qorvex::win32 {

inline constexpr wchar_t kFindBoxClass[] = L"QorvexFind";

// The box's controls. The close button is IDCANCEL, so Escape presses it.
enum FindBoxId : int {
    kFindLabelId = 400,
    kFindFieldId,
    kReplaceLabelId,
    kReplaceFieldId,
    kMatchCaseId,
    kFindStatusId,
    kFindNextBtnId,
    kFindPreviousBtnId,
    kReplaceBtnId,
    kReplaceAllBtnId,
};

struct FindBoxCaption {
    int id;
    std::string (*caption)(); // nullptr: none
};

// Every caption the box shows, in tab order.
inline constexpr auto kFindBoxCaptions = std::to_array<FindBoxCaption>({
    {kFindLabelId, app::messages::FindLabel},
    {kFindFieldId, nullptr},
    {kReplaceLabelId, app::messages::ReplaceLabel},
    {kReplaceFieldId, nullptr},
    {kMatchCaseId, app::messages::MatchCaseLabel},
    {kFindNextBtnId, app::messages::FindNextButton},
    {kFindPreviousBtnId, app::messages::FindPreviousButton},
    {kReplaceBtnId, app::messages::ReplaceButton},
    {kReplaceAllBtnId, app::messages::ReplaceAllButton},
    {IDCANCEL, app::messages::CloseButton},
    {kFindStatusId, nullptr},
});

class FindBox {
public:
    // `notice` takes what a search says while the box is hidden (Shift-JIS).
    using Notice = std::function<void(const std::string& cp932)>;

    FindBox(HWND owner, EditorWindow& editor, Notice notice);
    FindBox(const FindBox&) = delete;
    FindBox& operator=(const FindBox&) = delete;

    // Shows the box, with the replace field when `replace`, and puts the
    // keyboard in the search field, its text selected. Called from outside
    // the box, a selection on one row of the editor becomes the search text.
    void Open(bool replace);
    // Hides the box; the keyboard goes back to the editor.
    void Close();
    // Selects the next (previous) match after (before) the editor's
    // selection or caret. With no search text yet, opens the box instead.
    void FindNext(bool forward);
    // Replaces the selected match and finds the next.
    void Replace();
    // Replaces every match as one undo step and says how many.
    void ReplaceAll();

    // The dialog keys of the box (Tab, Return, Escape, access keys) for a
    // message of the loop; true when the message was the box's.
    bool PreTranslateMessage(MSG& msg);
    // Whether `window` is the box or one of its controls.
    bool Contains(HWND window) const;

    HWND Handle() const { return window_.Handle(); }
    HWND Control(int id) const { return GetDlgItem(Handle(), id); }
    bool Visible() const { return Handle() && IsWindowVisible(Handle()); }
    bool ReplaceShown() const { return replaceShown_; }
    HFONT TextFont() const { return font_.Get(); }

private:
    friend class BoundWindow;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void Create();
    void CreateControls();
    // Places the controls for the find or the replace form and sizes the
    // window to them.
    void Layout(bool replace);
    void PlaceBesideEditor();
    // Moves the box off the match the editor shows when it covers it.
    void KeepClearOfTheMatch();
    int Scale(int designPixels) const { return MulDiv(designPixels, dpi_, 96); }
    std::wstring FieldText(int id) const;
    // The field's text in Shift-JIS; false (and said) when a character has
    // no Shift-JIS form.
    bool FieldCp932(int id, std::string& text);
    bool MatchCase() const;
    bool CanEdit();
    // The search and replace texts, when both have a Shift-JIS form, there
    // is something to search for and the editor takes edits; else false,
    // with what stands in the way said.
    bool ReplaceTexts(std::string& what, std::string& with);
    void Say(const std::string& cp932);
    // What a search's outcome has to say: nothing, the wrap, no match.
    void SayFound(TFindResult result, bool forward, const std::string& what);

    HWND owner_;
    EditorWindow& editor_;
    Notice notice_;
    int dpi_;
    Font font_;
    bool replaceShown_ = false;
    bool placed_ = false;
    HWND lastFocus_ = nullptr;
    BoundWindow window_{*this}; // last: the window goes first
};

} // namespace qorvex::win32
