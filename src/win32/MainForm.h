#pragma once
// TForm1, the main window: the editor CommentArea, the folder field, the
// two options, five buttons and the editor's popup menu EditMenu. The
// commands' logic lives in app::MainFormLogic; this class is the window
// side of it. MainForm.cpp makes and lays out the window; the commands,
// menus and keys are in MainFormCommands.cpp, the view the logic talks to
// in MainFormViewAdapter.cpp and MainFormQuestions.cpp, a run on a worker
// in MainFormRun.cpp and the text's file in MainFormDocument.cpp.

#include "app/CaretStatus.h"
#include "app/FileText.h"
#include "app/MainFormLogic.h"
#include "app/MainFormView.h"
#include "app/TextDocument.h"
#include "win32/BoundWindow.h"
#include "win32/EditorWindow.h"
#include "win32/FindBox.h"
#include "win32/GdiHandles.h"
#include "win32/MainFormLayout.h"
#include "win32/Monitors.h"
#include "win32/OwnerDrawnMenu.h"
#include "win32/RunStrip.h"
#include "win32/UserHandles.h"

#include <windows.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qorvex::win32 {

class TForm1 final : public app::MainFormView {
public:
    static void RegisterWindowClass(HINSTANCE instance);

    // Called after each step of the construction with the step's name;
    // tests throw from it to fail the construction part-way.
    using ConstructionStep = std::function<void(TForm1&, const char* step)>;

    // Creates the window (hidden) and its controls, then runs FormCreate
    // with the settings file at `settingsPath`. When a step throws, every
    // handle made so far is released before the exception leaves.
    // `finishLater`: what the first paint does not show (the hints, the
    // editor's menu, the shortcut keys) waits for FinishCreation.
    TForm1(HINSTANCE instance, std::filesystem::path settingsPath,
           const ConstructionStep& afterStep = {}, bool finishLater = false);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    void Show(int showCommand);
    // Makes what the constructor left for later; nothing when it is made.
    void FinishCreation();
    HWND Handle() const { return window_.Handle(); }
    // A control by its id (MainFormLayout.h); the editor's own window for
    // the CommentArea id.
    HWND Control(int id) const;
    EditorWindow& CommentArea() { return *editor_; }
    HMENU EditMenu() const { return editMenu_.Get(); }
    HWND ToolTip() const { return toolTip_; }
    HWND StatusBar() const { return statusBar_; }
    HACCEL Accelerators() const { return accelerators_.Get(); }
    // The find box once Ctrl+F, Ctrl+H or F3 has opened it; null before.
    FindBox* Find() { return findBox_.get(); }
    HBRUSH EditBrush() const { return editBrush_.Get(); }
    HFONT FormFont() const { return formFont_.Get(); }
    HFONT FixedFont() const { return fixedFont_.Get(); }
    app::MainFormLogic& Logic() { return *logic_; }
    int Dpi() const { return dpi_; }

    // ---- The text's file (MainFormDocument.cpp) ----
    // The file named at start, read already (app::ReadFileRows): its text
    // becomes the editor's and the window's file.
    void OpenedAtStart(const std::filesystem::path& file, app::FileRows rows);
    // Ctrl+O with the file chosen: asks about unsaved changes first.
    void OpenFile(const std::filesystem::path& file);
    // The text kept at the last close, with its caret; `rows` read already,
    // or read here.
    void RestoreKeptText(app::FileRows rows);
    void RestoreKeptText();
    const app::TextDocument& Document() const { return document_; }
    // Answers the Open (save false) and Save As (save true) dialogs in the
    // user's place; nothing: the user cancelled.
    using FileChooser = std::function<std::optional<std::filesystem::path>(bool save)>;
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // The first look at a message of the loop: EditMenu's shortcuts while
    // the editor has the focus, then keyboard navigation between controls.
    // True when the message was handled.
    bool PreTranslateMessage(MSG& msg);

    // MainFormView.
    void EditorPaste() override;
    void EditorUndo() override;
    bool EditorCanUndo() override;
    void ShowNote(const std::string& cp932Text) override;
    void EditorSelectLine(std::int32_t index) override;
    void EditorClearText() override;
    void EditorHideMarks() override;
    std::int32_t EditorLineCount() override;
    std::string EditorGetLine(std::int32_t index) override;
    std::string FolderText() override;
    void SetFolderText(const std::string& text) override;
    void SetRecentFolders(const std::vector<std::string>& folders) override;
    bool FurlongChecked() override;
    void SetFurlongChecked(bool checked) override;
    bool PaceChecked() override;
    void SetPaceChecked(bool checked) override;
    app::ScreenPoint Position() override;
    void SetLeft(int left) override;
    void SetTop(int top) override;
    int OuterWidth() override;
    int OuterHeight() override;
    void SetOuterSize(int width, int height) override;
    bool Maximized() override;
    void SetMaximized(bool maximized) override;
    void CursorHG() override;
    void CursorDef() override;
    void ShowMessage(const std::string& cp932Text) override;
    void ShowListMessage(const app::messages::ListMessage& message) override;
    void ShowError(const std::string& cp932Text) override;
    void FocusFolderEdit() override;
    ExistingRaces AskExistingRaces(const std::string& cp932Question) override;
    OddFigures AskOddFigures(const std::string& cp932Question) override;
    bool AskRetry(const std::string& cp932Text) override;
    bool Confirm(const std::string& cp932Question) override;
    void RunFolderDialog(std::string& path) override;
    bool CloseRequested() override { return closeRequested_; }
    void RunWhileBusy(RunProgress& progress, const std::function<void()>& work) override;

    // Where a long run shows its progress, in client coordinates.
    RECT StripArea() const;

private:
    friend class BoundWindow;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void CreateToolTips();
    void CreateEditMenu();
    void ApplyDpi(int dpi);
    // Places the controls for the client area's size.
    void Layout();
    void UpdateStatus();
    // A word in the status bar (a search went round, found nothing) until
    // the caret or the text changes.
    void ShowStatusNote(const std::string& cp932) override;
    FindBox& FindBoxMade();
    int StatusBarHeight() const;
    SIZE SmallestOuterSize() const;
    RECT NormalRect() const;
    int Scale(int designPixels) const;
    void OnCommand(int id);
    bool OnSetCursor(HWND over);
    void RefreshPointer();
    static bool IsChecked(HWND box);
    // After a button's command the keys belong to the editor again.
    void FocusEditorFromButton();

    // The text's file.
    void OpenCommand();
    // Saves to the window's file, or to one the user names (always with
    // `askName`); false when nothing was saved.
    bool SaveCommand(bool askName);
    // Changes not yet in their file: saved, dropped or kept (false: the
    // user cancelled).
    bool ResolveUnsavedChanges();
    // The text of no file is kept for the next start; false when it could
    // not be.
    bool KeepTextForNextStart();
    void StoreKeptCaret();
    void TextChanged();
    void UpdateTitle();
    std::optional<std::filesystem::path> ChooseFile(bool save);

    HINSTANCE instance_;
    std::optional<EditorWindow> editor_;
    std::array<HWND, kControls.size()> controls_{};
    HWND toolTip_ = nullptr;
    HWND statusBar_ = nullptr;
    std::optional<app::CaretStatus> shownStatus_;
    std::string caretText_; // kept, so a caret move makes its text without allocating
    bool maximizeOnShow_ = false;
    OwnerDrawnMenu editMenuDrawing_; // the texts outlive the menu
    Menu editMenu_;
    AcceleratorTable accelerators_;
    // Ctrl+F, Ctrl+H, F3 and Shift+F3, in every control of the window and
    // in the find box.
    AcceleratorTable findKeys_;
    std::unique_ptr<FindBox> findBox_;
    bool statusNote_ = false;
    Font formFont_;
    Font fixedFont_;
    Brush editBrush_;
    int dpi_ = 96;
    bool busy_ = false;
    // A conversion runs on its worker thread; a close waits for its end.
    bool running_ = false;
    bool closeRequested_ = false;
    // The running Exec's progress, and the strip that shows it.
    RunProgress* progress_ = nullptr;
    std::unique_ptr<RunStrip> strip_;
    SystemMonitors monitors_;
    std::unique_ptr<app::MainFormLogic> logic_;
    std::filesystem::path settingsPath_;
    app::TextDocument document_;
    FileChooser chooseFile_;
    std::optional<LogicalPos> keptCaret_; // of the text kept by a close
    BoundWindow window_{*this};           // last: the window goes first
};

} // namespace qorvex::win32
