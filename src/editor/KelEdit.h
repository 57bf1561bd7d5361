#pragma once
// TKelEdit: the Shift-JIS plain-text editor control, over four parts: the
// document (rows, caret and selection, undo history, what changed), the view
// (metrics, scroll, caret pixels), the input state and the settings. Its
// member functions live in model/ (text operations, which never paint),
// render/ (the view and its one Refresh) and input/ by concern. It talks to
// the window system only through EditorHost.

#include "editor/EditorConstants.h"
#include "editor/EditorHost.h"
#include "editor/EditorSettings.h"
#include "editor/TextPosition.h"
#include "editor/input/InputState.h"
#include "editor/model/KelDocument.h"
#include "editor/model/UndoHistory.h"
#include "editor/render/ViewState.h"
#include "linestore/Kelstrings.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex {

class TKelEdit;

// ---- Events ---------------------------------------------------------------

using TNotifyEvent = std::function<void(TKelEdit& Sender)>;
using TChangeinsEvent = std::function<void(TKelEdit& Sender, bool insmode)>;
using TChangemodifyEvent = std::function<void(TKelEdit& Sender, bool modified)>;

// Modifier and button state of key and mouse events.
enum TShiftFlag : std::uint8_t {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
using TShiftState = std::uint8_t;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TKeyEvent = std::function<void(TKelEdit& Sender, std::uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TKelEdit& Sender, char& Key)>;
using TMouseEvent =
    std::function<void(TKelEdit& Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TKelEdit& Sender, TShiftState Shift, int X, int Y)>;
// Drag sources and targets are identified by address; the editor accepts only itself.
using TDragDropEvent = std::function<void(TKelEdit& Sender, const void* Source, int X, int Y)>;
using TDragOverEvent = std::function<void(TKelEdit& Sender, const void* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TEndDragEvent = std::function<void(TKelEdit& Sender, const void* Target, int X, int Y)>;
// A popup menu command; true when the owner carried it out itself.
using TMenuCommandEvent = std::function<bool(TKelEdit& Sender, int Command)>;

// ---- The control ----------------------------------------------------------

// The parts are reached through Doc(), View(), Input() and Settings(); the
// window code, the main window and the tests read them as the control's
// documented state.
class TKelEdit {
public:
    // Create: the host must outlive the control.
    explicit TKelEdit(EditorHost& host);
    // Destroy.
    ~TKelEdit();
    TKelEdit(const TKelEdit&) = delete;
    TKelEdit& operator=(const TKelEdit&) = delete;

    // ---- State and lifecycle ---------------------------------------------
    void Loaded();
    void ResetState();
    void SetShowReturnMark(bool Value);
    void SetShowEofMark(bool Value);
    void SetShowWideSpaceMark(bool Value);

    // Settings: the writers, and the readers someone reads.
    void SetBorderStyle(TBorderStyle Value);
    void SetColor(TColor Value);
    const TFont& Font() const { return FSettings.FFont; }
    void SetFont(const TFont& Value);
    bool ReadOnly() const { return FDoc.FReadOnly; }
    void SetReadOnly(bool Value);
    void SetHorzScrollBar(bool Value);
    void SetVertScrollBar(bool Value);
    void SetWordWrap(bool Value);
    void SetAutoWrap(bool Value);
    void SetWantTabs(bool Value);
    void SetColumn(std::int32_t Value);
    void SetInyostr(const std::string& Value);
    void SetColorPrintF(bool Value);
    void SetURLColor(TColor Value);
    void SetInyoColor(TColor Value);
    bool InsertMode() const { return FDoc.FInsertMode; }

    // Raised by the insert key's handler too.
    void DoChangeInsMode(bool insmode);

    // ---- Layout and wrapping ---------------------------------------------
    std::string ExpandTabs(std::string_view S) const;
    std::string GetLine(std::int32_t Index);
    // The text operations run on the document (model/KelDocument.h, which
    // says what each does); those that change the text show the result when
    // the outermost operation ends.
    DisplayPos LogicalToDisplay(LogicalPos P) const;
    LogicalPos DisplayToLogical(DisplayPos P) const;
    LogicalPos ToLogical(DisplayPos P) const;
    DisplayPos ToDisplay(LogicalPos P) const;
    void ChangeWrapMode(bool Wrap);
    void ReflowRows(std::int32_t FirstRow, std::int32_t LastRow, bool Force,
                    bool MiddleLinesCut = false);
    bool CutLogicalLine(std::string_view T, std::vector<std::string>& Rows);
    bool CutLogicalLine(std::string_view T, TKelStrings::RowBatch& Rows);

    // ---- Text insertion ----------------------------------------------------
    void InsertAtCaret(const std::string& S);
    void InsertString(const std::string& S, DisplayPos From = NoDisplayPos,
                      DisplayPos To = NoDisplayPos);
    void InputText(const std::string& S);
    void InsertTab();

    // ---- Text deletion and line breaking ---------------------------------
    void GetSelText(std::string& S);
    void DeleteSelection();
    void InsertLineBreak();
    void DeleteChar();
    void BackspaceChar();
    void DeleteWordRight();
    void DeleteWordLeft();
    void ClearText();
    void LoadRows(TKelStrings::RowBatch&& Rows);

    // ---- Undo history ------------------------------------------------------
    void PushUndo(TUndoKind Kind, const std::string& Text, DisplayPos At);
    void PushUndo(TUndoKind Kind, const std::string& Text) { PushUndo(Kind, Text, NoDisplayPos); }
    void Undo();
    void Redo();
    bool CanUndo() const { return !FDoc.FReadOnly && FDoc.FHistory.CanUndo(); }
    bool CanRedo() const { return !FDoc.FReadOnly && FDoc.FHistory.CanRedo(); }
    void ClearUndo();
    // Everything recorded between the two calls is one step. They nest.
    void BeginUndoStep();
    void EndUndoStep();
    void BreakUndoRun() { FDoc.BreakUndoRun(); }
    const TUndoHistory& History() const { return FDoc.History(); }

    // ---- Find and replace ----------------------------------------------------
    // Selects the next match of What after the selection (Forward) or the
    // last one before it, going on from the other end of the text when
    // there is none, and scrolls it into view.
    TFindResult FindText(const std::string& What, bool Forward, bool MatchCase);
    // Replaces the selection when it is a match, then finds the next one.
    TFindResult ReplaceText(const std::string& What, const std::string& With, bool MatchCase);
    std::int32_t ReplaceAllText(const std::string& What, const std::string& With, bool MatchCase);
    // Selects from Start (the anchor) to End (the caret) and scrolls it
    // into view.
    void SelectRange(DisplayPos Start, DisplayPos End);
    std::string SelectedRowText();

    // ---- Font metrics and geometry ----------------------------------------
    void SetLineSpacing(std::int32_t Percent);
    // The window styles for a new window.
    void CreateParams(TCreateParams& Params) const;
    // WM_CREATE; the result is 0.
    int HandleCreate();
    // WM_SIZE with the new client size.
    void HandleSize(std::int32_t ClientWidth, std::int32_t ClientHeight);
    // WM_ERASEBKGND; the result is 0 and nothing is erased.
    int HandleEraseBkgnd();

    // ---- Painting ------------------------------------------------------------
    // Shows what the text operations changed (FDoc.FChange) in one go: scrolls
    // to the caret, draws the rows, sets the scroll bars, places the caret.
    void Refresh();
    void Paint();
    void RepaintAll();
    void RepaintRows(TRepaintKind Kind, std::int32_t From, std::int32_t To);
    void DrawRows(std::int32_t From, std::int32_t To);
    void PaintMargins();
    void DrawRow(std::int32_t X, std::int32_t Y, std::string_view S);
    void DrawRowPart(std::int32_t Row, std::int32_t FromCol, std::int32_t ToCol, bool Selected,
                     std::string_view S);
    // Called for every point of a dotted line, in the line stepper's order.
    static void DotLineStep(int X, int Y, TDotLine& Dot);

    // ---- Caret and scrolling ------------------------------------------------
    void HandleSetFocus();
    void HandleKillFocus();
    void PlaceCaret();
    bool MoveCaretTo(DisplayPos P, bool Collapse);
    // MoveCaretTo with the caret left where it is: scrolls it into view. True
    // when the view scrolled (and was drawn again).
    bool ScrollCaretIntoView(bool Collapse) { return MoveCaretTo(NoDisplayPos, Collapse); }
    bool ScrollToShow(std::int32_t X, std::int32_t Row);
    void UpdateHorzScrollBar(bool Redraw);
    void UpdateVertScrollBar(bool Redraw);
    // WM_VSCROLL: the result is the number of rows scrolled.
    std::int32_t HandleVScroll(int Code, std::int16_t Thumb);
    // WM_VSCROLL of the scroll bar, and the wheel: only the view moves; the
    // caret and the selection stay where they are in the text, out of sight
    // if need be. The result is the number of rows scrolled.
    std::int32_t ScrollView(int Code, std::int16_t Thumb);
    // WM_HSCROLL: the result is 0.
    std::int32_t HandleHScroll(int Code, std::int16_t Thumb);

    // ---- URL colouring -------------------------------------------------------
    void ColorizeUrls(std::int32_t From, std::int32_t To, const TRect* Clip = nullptr);

    // ---- Selection painting --------------------------------------------------
    void SelectAll();
    void ExtendSelectionTo(DisplayPos P);
    void CollapseSelection();

    // ---- Key commands ----------------------------------------------------------
    void HandleKeyDown(std::uint16_t Key);
    void HandleChar(std::uint32_t Code);
    // WM_SYSKEYDOWN and WM_SYSCHAR: the result is 0; the window passes the
    // message on to the default handling.
    int HandleSysKeyDown(std::uint16_t Key);
    int HandleSysChar(std::uint32_t Code);
    // WM_GETDLGCODE, given the default processing's answer.
    std::uint32_t HandleGetDlgCode(std::uint32_t DefaultCode) const;
    void KeyUp(std::uint16_t Key);

    // ---- Caret movement and character classes -----------------------------
    void MoveRight(bool ByWord);
    void MoveLeft(bool ByWord);
    void MoveLineStart();
    void MoveLineEnd();
    void MoveUpDown(int Direction);
    void MoveVertically(std::int32_t Rows);
    void MoveTextStart();
    void MoveTextEnd();
    std::int32_t ColumnAtX(std::string_view Row, std::int32_t X);
    std::int32_t FindWordBoundary(bool Forward, std::string& Passed);
    static int CharClass(std::uint32_t Code);
    void UpdateSelection();

    // ---- Mouse hit-testing and selection -----------------------------------
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TShiftState Shift, int X, int Y);
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void DblClick();
    // WM_MOUSEWHEEL with the signed wheel delta; the result is 0.
    int HandleMouseWheel(std::int16_t Delta);
    void MoveCaretToPoint(int X, int Y);
    // The selected text's range; none without a selection.
    std::optional<DisplayRange> GetSelectionRange() const;

    // ---- Popup menu --------------------------------------------------------------
    // Shows the popup menu at the client point and runs what is chosen.
    void ShowPopupMenu(int X, int Y);
    // Selects the word at the client point: the run of characters of one
    // class around it.
    void SelectWordAt(int X, int Y);

    // ---- Clipboard -------------------------------------------------------------
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    // Inserts text from elsewhere (a dropped file) as a paste does: replaces
    // a selection, one undo step; nothing in a read-only editor.
    void PasteText(const std::string& text);

    // ---- Drag and drop of text -------------------------------------------------
    void DoStartDrag();
    void DragOver(const void* Source, int X, int Y, TDragState State, bool& Accept);
    void DragDrop(const void* Source, int X, int Y);
    void DoEndDrag(const void* Target, int X, int Y);
    // Sees every message before it is handled (the drag pointer follows
    // Ctrl). True when the message must not be handled: while text is
    // dragged, keys and typed text change nothing.
    bool WndProc(std::uint32_t Msg, std::uint32_t WParam);

    // ---- IME composition -------------------------------------------------------
    // WM_IME_COMPOSITION with its lParam; the window then passes the message
    // to the default processing.
    void HandleImeComposition(std::uint32_t LParam);
    // WM_IME_CHAR: the result is 0 and nothing else happens.
    int HandleImeChar();
    // Messages the control leaves to the default processing pass here first
    // (composition start and end raise their events).
    void DefaultHandler(std::uint32_t Msg);

    // ---- Positions and the selection, as values of the document ----------
    DisplayPos Caret() const { return FDoc.Caret(); }
    void SetCaret(DisplayPos P) { FDoc.SetCaret(P); }
    DisplayPos Anchor() const { return FDoc.Anchor(); }
    void SetAnchor(DisplayPos P) { FDoc.SetAnchor(P); }
    TSelection Selection() const { return FDoc.Selection(); }
    // Draws nothing (CollapseSelection does).
    void CollapseToCaret() { FDoc.CollapseToCaret(); }
    bool HasSelection() const { return FDoc.HasSelection(); }

    // ---- The parts of the control and their state -------------------------
    TKelDocument& Doc() { return FDoc; }
    const TKelDocument& Doc() const { return FDoc; }
    TKelView& View() { return FView; }
    const TKelView& View() const { return FView; }
    TKelInput& Input() { return FInput; }
    const TKelInput& Input() const { return FInput; }
    TKelSettings& Settings() { return FSettings; }
    const TKelSettings& Settings() const { return FSettings; }

    // ---- The owner's events ------------------------------------------------
    TNotifyEvent FOnIMEChanging;
    TChangeinsEvent FOnChangeInsMode;
    TChangemodifyEvent FOnChangeModify;
    TNotifyEvent FOnIMEChanged;
    TNotifyEvent FOnSelectionChange;
    TNotifyEvent FOnChange;

    // ---- Window settings and the owner's input events -------------------------
    bool Ctl3D = true;
    TDragCursor DragCursor = TDragCursor::Move;
    bool Enabled = true;
    bool TabStop = true;
    int Width = 185;
    int Height = 89;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUP;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnDblclick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    TMenuCommandEvent OnMenuCommand;
    TNotifyEvent OnStartDrag;

    // The window system behind the control.
    EditorHost& Host() { return FHost; }
    EditorCanvas& Canvas() { return FHost.Canvas(); }

private:
    // What only the control's own handlers call.
    // Raising the control's own events (each checks that it is assigned).
    void DoChange();
    void DoChangeModify(bool modified);
    void DoSelectionChange();
    void DoIMEChanging();
    void DoIMEChanged();
    void InsertCleanText(const std::string& S);
    void DropSelection();
    bool DeleteReadOnlyOrSelection();
    bool RemoveCharAtCaret(TUndoKind Kind);
    void UpdateFontMetrics();
    void UpdateGeometry(std::int32_t ClientWidth, std::int32_t ClientHeight);
    void DrawLineEndMark(std::int32_t X, std::int32_t Y, std::string_view Terminator);
    void DrawWideSpaceMarks(const TRect& Clip, std::int32_t X, std::int32_t Y, std::string Text,
                            bool Selected);
    void UpdateCompositionFont(std::int32_t X, std::int32_t Y);
    // Typing, a caret key or a paste: a view scrolled away from the caret
    // comes back to it first.
    void BringCaretIntoView();
    void PaintUrlRun(std::int32_t Start, std::int32_t End, std::int32_t Row, const TRect* Clip);
    void PaintSelection();
    void TrackPointer(int X, int Y);
    void AutoScrollTick();
    // The popup menu: Undo, Redo, Cut, Copy, Paste, Delete and Select All, with their keys;
    // an entry that cannot act now is disabled.
    std::vector<TMenuEntry> PopupMenuEntries();
    // A menu command: the owner's OnMenuCommand first, else the editor's own.
    void RunMenuCommand(int Command);

    friend class TEditScope;

    TKelDocument FDoc;
    TKelView FView;
    TKelInput FInput;
    TKelSettings FSettings;
    EditorHost& FHost;
    // How deep the operations under way are nested.
    std::int32_t FEditDepth = 0;
};

// One operation of the control: when the outermost one ends, what it changed
// is shown, once for all the edits inside it.
class TEditScope {
public:
    explicit TEditScope(TKelEdit& e) : e_(e) { ++e_.FEditDepth; }
    ~TEditScope() {
        if (--e_.FEditDepth == 0)
            e_.Refresh();
    }
    TEditScope(const TEditScope&) = delete;
    TEditScope& operator=(const TEditScope&) = delete;

private:
    TKelEdit& e_;
};

} // namespace qorvex
