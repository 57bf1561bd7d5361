#pragma once
// The main window's designed layout at 96 dpi: client size, controls with
// places, tab order (the order of the table), captions, tooltips and how
// each follows a window made larger than designed. The designed layout is
// the smallest; the status bar lies below it.

#include "Version.h"
#include "app/Messages.h"

#include <array>
#include <string>

namespace qorvex::win32 {

inline constexpr char kVersionShort[] = QORVEX_VERSION_SHORT;
inline constexpr int kClientWidth = 527;
inline constexpr int kClientHeight = 349;
inline constexpr int kDesignDpi = 96;

// Fonts, requested with the Shift-JIS character set; the system substitutes
// when they are absent.
inline constexpr wchar_t kFormFace[] = L"ＭＳ Ｐゴシック";
inline constexpr wchar_t kFixedFace[] = L"ＭＳ ゴシック";
inline constexpr int kFontHeightPx = 12;

// The ids of the table's controls, in the table's order.
enum ControlId : int {
    kCommentAreaId = 100,
    kFolderEditId,
    kFolderOpenBtnId,
    kPasteBtnId,
    kUndoBtnId,
    kExecBtnId,
    kClearBtnId,
    kFarlongChkId,
    kPaceChkId,
    kFolderLabelId,
};
// The status bar below the designed layout (not in the tab order).
inline constexpr int kStatusBarId = 150;

// Menu commands of EditMenu.
enum MenuId : int {
    kUndo1Id = 200,
    kPaste1Id,
    kUndoExecId,
};

// The find keys: Ctrl+F, Ctrl+H, F3 and Shift+F3.
enum FindCommandId : int {
    kFindOpenId = 210,
    kReplaceOpenId,
    kFindNextId,
    kFindPreviousId,
};

// The file keys: Ctrl+O, Ctrl+S and Ctrl+Shift+S.
enum FileCommandId : int {
    kOpenFileId = 220,
    kSaveFileId,
    kSaveFileAsId,
};

// The Cancel button of a running Exec.
inline constexpr int kCancelRunId = 300;
// The folder field and the buttons, in whose place a long run shows its
// progress.
inline constexpr int kStripCovers[] = {kFolderEditId, kPasteBtnId, kFolderOpenBtnId,
                                       kUndoBtnId,    kExecBtnId,  kClearBtnId};

// Edit: the folder field, which drops down the recent folders.
enum class ControlKind { Editor, Edit, Button, CheckBox, Label };

// What a control does with the room a window larger than designed gives:
// grow by it, or move along with the right or bottom edge.
enum Follow : unsigned {
    kStays = 0,
    kGrowsWide = 1,
    kGrowsTall = 2,
    kFollowsRight = 4,
    kFollowsBottom = 8,
};

struct ControlLayout {
    int id;
    ControlKind kind;
    int x, y, width, height;
    std::string (*caption)(); // nullptr: none
    std::string (*hint)();    // nullptr: no tooltip
    unsigned follow;          // Follow flags
};

// One line per control, in tab order. A new control is one more line here
// (and its id above); the window makes, places, scales and hints it.
namespace messages = app::messages;

inline constexpr auto kControls = std::to_array<ControlLayout>({
    {kCommentAreaId, ControlKind::Editor, 2, 2, 522, 295, nullptr, nullptr,
     kGrowsWide | kGrowsTall},
    {kFolderEditId, ControlKind::Edit, 2, 323, 121, 22, nullptr, messages::FolderHint,
     kGrowsWide | kFollowsBottom},
    {kFolderOpenBtnId, ControlKind::Button, 130, 323, 75, 25, messages::BrowseButton,
     messages::BrowseHint, kFollowsRight | kFollowsBottom},
    {kPasteBtnId, ControlKind::Button, 210, 323, 75, 25, messages::PasteButton, messages::PasteWord,
     kFollowsRight | kFollowsBottom},
    {kUndoBtnId, ControlKind::Button, 290, 323, 75, 25, messages::UndoButton, messages::UndoWord,
     kFollowsRight | kFollowsBottom},
    {kExecBtnId, ControlKind::Button, 370, 323, 75, 25, messages::ExecButton, messages::ExecHint,
     kFollowsRight | kFollowsBottom},
    {kClearBtnId, ControlKind::Button, 450, 323, 75, 25, messages::ClearButton, messages::ClearHint,
     kFollowsRight | kFollowsBottom},
    {kFarlongChkId, ControlKind::CheckBox, 124, 303, 193, 17, messages::FarlongCheck, nullptr,
     kFollowsBottom},
    {kPaceChkId, ControlKind::CheckBox, 316, 303, 169, 17, messages::PaceCheck, nullptr,
     kFollowsBottom},
    // Above the folder field.
    {kFolderLabelId, ControlKind::Label, 2, 306, 118, 14, messages::FolderFieldLabel, nullptr,
     kFollowsBottom},
});

// How far the folder field's list drops down.
inline constexpr int kFolderListHeight = 160;

} // namespace qorvex::win32
