// Every text the program shows is drawn with real glyphs, whatever fonts
// the system has: captions, tooltips, the popup menu, message boxes, the
// folder dialog and the editor's text. Run on the test prefix as it is and
// on one whose substitutes for the designed faces name a CJK-only font (no
// Latin letters). Leaves screenshots as evidence.

#include "support/MainWindowTest.h"
#include "support/RaceSample.h"
#include "support/WhenDialogShows.h"

#include "app/FolderDialogLogic.h"
#include "app/Messages.h"
#include "editor/EditorConstants.h"
#include "platform/cp932.h"
#include "win32/FindBox.h"
#include "win32/FontChoice.h"
#include "win32/RunStrip.h"
#include "win32/Text.h"

#include <commctrl.h>

#include <functional>
#include <string_view>
#include <vector>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// The pixels of one character drawn alone in the font.
std::vector<std::uint32_t> Render(HFONT font, wchar_t c) {
    constexpr int kSize = 64;
    const WindowDC screen(nullptr);
    const MemoryDC dc(screen.Get());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = -kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const Bitmap bitmap(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const SelectedObject selectedBitmap(dc.Get(), bitmap.Get());
    const SelectedObject selectedFont(dc.Get(), font);
    SetTextColor(dc.Get(), RGB(0, 0, 0));
    SetBkColor(dc.Get(), RGB(255, 255, 255));
    const RECT all{0, 0, kSize, kSize};
    ExtTextOutW(dc.Get(), 4, 4, ETO_OPAQUE, &all, &c, 1, nullptr);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    return {pixels, pixels + kSize * kSize};
}

// The characters of `text` that the font (with the system's font links)
// draws as its missing-glyph shape or as nothing at all.
std::wstring MissingGlyphs(HFONT font, std::wstring_view text) {
    const auto missing = Render(font, L'\xFDD0'); // a noncharacter: no font has it
    const auto blank = Render(font, L' ');
    std::wstring bad;
    for (const wchar_t c : text) {
        if (c <= L' ' || c == L'\x3000' || c == L'&')
            continue;
        const auto drawn = Render(font, c);
        if (drawn == missing || drawn == blank)
            bad += c;
    }
    return bad;
}

struct SystemFonts {
    Font menu, message, caption, status;
    SystemFonts() {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        menu.Reset(CreateFontIndirectW(&metrics.lfMenuFont));
        message.Reset(CreateFontIndirectW(&metrics.lfMessageFont));
        caption.Reset(CreateFontIndirectW(&metrics.lfCaptionFont));
        status.Reset(CreateFontIndirectW(&metrics.lfStatusFont));
    }
};

HFONT FontOf(HWND window) {
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

std::wstring FaceOf(HFONT font) {
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    return lf.lfFaceName;
}

class GlyphTest : public MainWindowTest {};

TEST_F(GlyphTest, TheChosenFacesShowLatinLettersKanaAndKanji) {
    Open();
    EXPECT_TRUE(CoversJapanese(form_->FormFont()))
        << "form face: " << Cp932(ChooseFace(kFormFace, FaceKind::Proportional));
    EXPECT_TRUE(CoversJapanese(form_->FixedFont()))
        << "fixed face: " << Cp932(ChooseFace(kFixedFace, FaceKind::Fixed));
}

TEST_F(GlyphTest, EveryCaptionTooltipMenuItemAndMessageHasItsGlyphs) {
    Open();
    const SystemFonts system;
    struct Shown {
        std::wstring what;
        HFONT font;
        std::wstring text;
    };
    std::vector<Shown> shown;
    shown.push_back(
        {L"window caption", system.caption.Get(), Wide(app::messages::MainCaption(kVersionShort))});
    for (const ControlLayout& item : kControls) {
        if (item.kind == ControlKind::Editor)
            continue;
        shown.push_back({L"control", FontOf(Ctl(item.id)), Caption(item.caption)});
        if (item.hint) {
            ASSERT_NE(form_->ToolTip(), nullptr);
            shown.push_back({L"tooltip", FontOf(form_->ToolTip()), Caption(item.hint)});
        }
    }
    // The editor and the folder field draw the user's text in the fixed face.
    shown.push_back({L"editor text", form_->FixedFont(),
                     L"2024年1月6日 1回中山1日1Ｒ ３歳未勝利 ﾒﾓﾃﾞｰﾀ abcXYZ 0123 ペース"});
    // The program's own popup menu and message boxes draw in the editor's
    // face.
    const Font messageFont = CreateEditorFaceFont(form_->Dpi());
    const int items = GetMenuItemCount(form_->EditMenu());
    for (int i = 0; i < items; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoW(form_->EditMenu(), static_cast<UINT>(i), TRUE, &info);
        EXPECT_TRUE(info.fType & (MFT_OWNERDRAW | MFT_SEPARATOR)) << "menu item " << i;
    }
    for (const wchar_t* item : {L"元に戻す(&U)", L"Ctrl+Z", L"貼り付け(&P)", L"Ctrl+V"})
        shown.push_back({L"menu item", messageFont.Get(), item});
    // The editor's own popup menu: its seven entries and Undo Exec.
    namespace messages = app::messages;
    for (const std::string& label :
         {messages::MenuUndo(), messages::MenuRedo(), messages::MenuCut(), messages::MenuCopy(),
          messages::MenuPaste(), messages::MenuDelete(), messages::MenuSelectAll()})
        shown.push_back({L"editor menu item", messageFont.Get(), Wide(label)});
    shown.push_back(
        {L"editor menu item", messageFont.Get(), Wide(app::messages::UndoExecCommand())});
    for (const std::wstring& box :
         {std::wstring(L"Complete"), std::wstring(L"OK"), Wide(app::UnrepresentableFolderMessage()),
          std::wstring(L"インデックスがリストの範囲を超えています"), std::wstring(L"Error:OC001")})
        shown.push_back({L"message box", messageFont.Get(), box});
    shown.push_back({L"message box caption", system.caption.Get(), L"Qorvex"});
    shown.push_back({L"folder dialog caption", system.caption.Get(), L"フォルダの選択"});

    for (const Shown& s : shown) {
        ASSERT_NE(s.font, nullptr) << Cp932(s.what);
        EXPECT_EQ(MissingGlyphs(s.font, s.text), L"") << Cp932(s.what) << ": " << Cp932(s.text);
    }
}

// The folder dialog draws its buttons and the folder names, a Japanese one
// among them, in the editor's face, each character with its glyph.
TEST_F(GlyphTest, TheFolderDialogDrawsItsTextsInTheEditorFace) {
    Open();
    const auto memo = dir_.Path() / L"競馬メモ";
    std::filesystem::create_directories(memo);
    SetWindowTextW(Ctl(kFolderEditId), memo.wstring().c_str());
    const std::wstring editorFace = FaceOf(CreateEditorFaceFont(form_->Dpi()).Get());
    struct Seen {
        std::wstring what, text, face, missing;
    };
    std::vector<Seen> seen;
    // The dialog's font goes with it: everything is looked at while it shows.
    WhenDialogShows act([&](TForm2& dialog) {
        const auto look = [&](const wchar_t* what, HWND control, const std::wstring& text) {
            const HFONT font = FontOf(control);
            seen.push_back({what, text, FaceOf(font), MissingGlyphs(font, text)});
        };
        look(L"Select button", dialog.SelectBtn(), WindowText(dialog.SelectBtn()));
        look(L"Cancel button", dialog.CancelBtn(), WindowText(dialog.CancelBtn()));
        // The folder the dialog opened on and every folder above it.
        HWND tree = dialog.Tree();
        for (HTREEITEM item = TreeView_GetSelection(tree); item;
             item = TreeView_GetParent(tree, item))
            look(L"folder name", tree, TreeItemLabel(tree, item));
        SendMessageW(dialog.CancelBtn(), BM_CLICK, 0, 0);
    });
    Click(kFolderOpenBtnId);
    ASSERT_GE(seen.size(), 3u) << "the dialog showed, open on the memo folder";
    EXPECT_EQ(seen[2].text, L"競馬メモ");
    for (const Seen& s : seen) {
        EXPECT_EQ(s.face, editorFace) << Cp932(s.what) << ": " << Cp932(s.text);
        EXPECT_EQ(s.missing, L"") << Cp932(s.what) << ": " << Cp932(s.text);
    }
}

TEST_F(GlyphTest, TheFindBoxDrawsItsLabelsAndMessagesWithGlyphs) {
    Open();
    // Ctrl+H: the replace form, every control shown.
    SetFocus(Ctl(kCommentAreaId));
    CtrlKeyInEditor('H');
    ASSERT_NE(form_->Find(), nullptr);
    const FindBox& box = *form_->Find();
    ASSERT_TRUE(box.Visible());
    for (const FindBoxCaption& item : kFindBoxCaptions) {
        HWND control = box.Control(item.id);
        ASSERT_NE(control, nullptr) << item.id;
        EXPECT_TRUE(IsWindowVisible(control)) << item.id;
        EXPECT_EQ(WindowText(control), Caption(item.caption)) << item.id;
        ASSERT_NE(FontOf(control), nullptr) << item.id;
        EXPECT_EQ(MissingGlyphs(FontOf(control), Caption(item.caption)), L"")
            << Cp932(Caption(item.caption));
    }
    // What its status line says.
    HWND status = box.Control(kFindStatusId);
    for (const std::string& said :
         {app::messages::FindWrapped(true), app::messages::FindWrapped(false),
          app::messages::FindNotFound("abc"), app::messages::FindTextNotShiftJis(false),
          app::messages::FindTextNotShiftJis(true), app::messages::ReplacedCount(1234),
          app::messages::ReplaceRefused()})
        EXPECT_EQ(MissingGlyphs(FontOf(status), Wide(said)), L"") << said;
    // The status bar says the same while the box is closed.
    EXPECT_EQ(MissingGlyphs(FontOf(form_->StatusBar()), Wide(app::messages::FindWrapped(true))),
              L"");
}

TEST_F(GlyphTest, CheckBoxCaptionsFitTheirBoxes) {
    Open();
    for (const int id : {kFarlongChkId, kPaceChkId}) {
        HWND box = Ctl(id);
        RECT client;
        GetClientRect(box, &client);
        const std::wstring caption = WindowText(box);
        EXPECT_LE(CaptionWidth(FontOf(box), caption) + GetSystemMetrics(SM_CXMENUCHECK),
                  client.right)
            << Cp932(caption);
    }
    RECT furlong, pace;
    GetWindowRect(Ctl(kFarlongChkId), &furlong);
    GetWindowRect(Ctl(kPaceChkId), &pace);
    EXPECT_LE(furlong.right, pace.left + 1) << "the boxes do not cover each other";
}

// Screenshots of what the user sees: the main window with a tooltip, the
// popup menu, the progress of a long Exec, the folder dialog and the
// message boxes: "Complete", an error, the summary of an Exec and its
// question about races already written.
TEST_F(GlyphTest, Screenshots) {
    Open();
    const auto memo = dir_.Path() / L"競馬メモ";
    std::filesystem::create_directories(memo);
    const char* suffix = std::getenv("QORVEX_SCREENSHOT_SUFFIX");
    const std::string tail = suffix ? suffix : "";
    const auto shot = [&](const char* name) {
        return ScreenshotPath((std::string(name) + tail + ".bmp").c_str());
    };
    SaveWindowBitmap(form_->Handle(), shot("main-window-fonts"));

    // The tooltip of the Browse button.
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = form_->Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(Ctl(kFolderOpenBtnId));
    RECT button;
    GetWindowRect(Ctl(kFolderOpenBtnId), &button);
    SetCursorPos(button.left + 10, button.top + 10);
    SendMessageW(form_->ToolTip(), TTM_TRACKPOSITION, 0,
                 MAKELPARAM(button.left, button.bottom + 2));
    SendMessageW(form_->ToolTip(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(form_->ToolTip(), TTM_POPUP, 0, 0);
    Pump();
    RECT tip;
    GetWindowRect(form_->ToolTip(), &tip);
    RECT area{button.left - 10, button.top - 10, std::max(tip.right, button.right) + 10,
              std::max(tip.bottom, button.bottom) + 10};
    if (IsWindowVisible(form_->ToolTip()))
        SaveScreenBitmap(area, shot("tooltip"));
    SendMessageW(form_->ToolTip(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));

    // The editor's popup menu over the sample text with a word selected,
    // captured from inside its own loop.
    PutClipboardText(Wide(SampleBytes()));
    Click(kPasteBtnId);
    TKelEdit& edit = form_->CommentArea().Editor();
    edit.MoveTextStart();
    edit.SelectWordAt(TextLeftMargin + 2, TextTopMargin + 2);
    static std::filesystem::path menuFile;
    static bool menuSaved;
    menuFile = shot("popup-menu");
    menuSaved = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND menu = FindWindowW(L"#32768", nullptr);
        if (!menu || !IsWindowVisible(menu))
            return;
        KillTimer(nullptr, id);
        RECT area;
        GetWindowRect(menu, &area);
        InflateRect(&area, 8, 8);
        SaveScreenBitmap(area, menuFile);
        menuSaved = true;
        EndMenu();
    });
    SetFocus(Ctl(kCommentAreaId));
    SendMessageW(Ctl(kCommentAreaId), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Ctl(kCommentAreaId)),
                 -1);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(menuSaved);

    // The strip a long Exec shows in place of the folder field and the
    // buttons.
    {
        RECT area = form_->StripArea();
        for (const int id : kStripCovers)
            ShowWindow(Ctl(id), SW_HIDE);
        RunStrip strip(form_->Handle(), GetModuleHandleW(nullptr), form_->FormFont(), area,
                       kCancelRunId);
        strip.Update(8000, 20000, false);
        RedrawWindow(form_->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SaveWindowBitmap(form_->Handle(), shot("exec-progress"));
        for (const int id : kStripCovers)
            ShowWindow(Ctl(id), SW_SHOW);
    }

    // The folder dialog, open on the guide's example memo folder (made for
    // the picture when the test system lacks it).
    {
        const std::filesystem::path example = L"C:\\競馬メモ";
        std::error_code ec;
        const bool made = std::filesystem::create_directory(example, ec);
        SetWindowTextW(Ctl(kFolderEditId), L"C:\\競馬メモ\\");
        const auto file = shot("folder-dialog");
        WhenDialogShows act([&](TForm2& dialog) {
            RedrawWindow(dialog.Handle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            SaveWindowBitmap(dialog.Handle(), file);
            SendMessageW(dialog.CancelBtn(), BM_CLICK, 0, 0);
        });
        Click(kFolderOpenBtnId);
        EXPECT_TRUE(std::filesystem::exists(file));
        if (made)
            std::filesystem::remove(example, ec);
        SetWindowTextW(Ctl(kFolderEditId), memo.wstring().c_str());
    }

    // The message boxes, captured while they show; each text is drawn with
    // the glyphs of its characters. `close` is the button the user takes.
    static std::filesystem::path boxFile;
    static std::wstring boxMissing;
    static WPARAM boxClose;
    const auto showBox = [&](const char* name, WPARAM close, const std::function<void()>& show) {
        boxFile = shot(name);
        boxMissing = L"?";
        boxClose = close;
        const UINT_PTR boxTimer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
            HWND box = FindWindowW(kMessageDialogClass, L"Qorvex");
            if (!box || !IsWindowVisible(box))
                return;
            KillTimer(nullptr, id);
            RedrawWindow(box, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            SaveWindowBitmap(box, boxFile);
            HWND text = GetDlgItem(box, kMessageTextId);
            wchar_t shownText[2048] = {};
            GetWindowTextW(text, shownText, 2048);
            boxMissing = MissingGlyphs(FontOf(text), shownText);
            PostMessageW(box, WM_COMMAND, boxClose, 0);
        });
        show();
        KillTimer(nullptr, boxTimer);
        EXPECT_TRUE(std::filesystem::exists(boxFile)) << name;
        EXPECT_EQ(boxMissing, L"") << name;
    };
    showBox("complete-box", IDOK, [&] { form_->ShowMessage("Complete"); });
    constexpr std::uint32_t kPathNotFound = 3;
    showBox("error-box", IDOK, [&] {
        form_->ShowError(app::messages::FileFailed(FileOperation::Create,
                                                   cp932::FromUtf8("C:\\競馬メモ\\MS241中.DAT"), "",
                                                   3, kPathNotFound));
    });
    // Exec on the sample text: the summary; then Exec once more: the
    // question about the races already in the memo files, answered Cancel.
    showBox("exec-summary", IDOK, [&] { Click(kExecBtnId); });
    showBox("exec-question", IDCANCEL, [&] { Click(kExecBtnId); });
}

} // namespace
} // namespace qorvex::test
