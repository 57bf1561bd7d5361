#pragma once
// The main window's designed layout at 96 dpi: client size, controls with
// places, tab order (the order of the table), captions and tooltips.

#include "Version.h"

#include <array>

namespace qorvex::win32 {

inline constexpr wchar_t kMainCaption[] = L"Qorvex Ver" QORVEX_VERSION_SHORT;
inline constexpr int kClientWidth = 527;
inline constexpr int kClientHeight = 349;
inline constexpr int kDesignDpi = 96;

// Fonts, requested with the Shift-JIS character set; the system substitutes
// when they are absent.
inline constexpr wchar_t kFormFace[] = L"ＭＳ Ｐゴシック";
inline constexpr wchar_t kFixedFace[] = L"ＭＳ ゴシック";
inline constexpr int kFontHeightPx = 12;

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
};

// Menu commands of EditMenu.
enum MenuId : int {
    kUndo1Id = 200,
    kPaste1Id,
    kUndoExecId,
};

// The Cancel button of a running Exec.
inline constexpr int kCancelRunId = 300;

enum class ControlKind { Editor, Edit, Button, CheckBox };

struct ControlLayout {
    int id;
    ControlKind kind;
    int x, y, width, height;
    const wchar_t* caption;
    const wchar_t* hint; // nullptr: no tooltip
};

inline constexpr std::array<ControlLayout, 9> kControls{{
    {kCommentAreaId, ControlKind::Editor, 2, 2, 522, 295, L"", nullptr},
    {kFolderEditId, ControlKind::Edit, 2, 323, 121, 22, L"", L"ﾒﾓﾃﾞｰﾀﾌｫﾙﾀﾞ"},
    {kFolderOpenBtnId, ControlKind::Button, 130, 323, 75, 25, L"&Browse...", L"参照"},
    {kPasteBtnId, ControlKind::Button, 210, 323, 75, 25, L"&Paste", L"貼り付け"},
    {kUndoBtnId, ControlKind::Button, 290, 323, 75, 25, L"&Undo", L"元に戻す"},
    {kExecBtnId, ControlKind::Button, 370, 323, 75, 25, L"&Exec", L"実行"},
    {kClearBtnId, ControlKind::Button, 450, 323, 75, 25, L"&Clear", L"消去"},
    {kFarlongChkId, ControlKind::CheckBox, 2, 303, 193, 17, L"テン３Fを結果コメントに設定する",
     nullptr},
    {kPaceChkId, ControlKind::CheckBox, 194, 303, 169, 17, L"ペースをレース印に設定する", nullptr},
}};

} // namespace qorvex::win32
