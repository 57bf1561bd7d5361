// The control's lifecycle, defaults, reset, plain property writers and events.

#include "editor/KelEdit.h"

namespace qorvex {

// The order counts: InitDefaults sets the properties, then the text gets its first row, and
// ResetState comes after both to put the caret at row 0, column 0 of a text that has that row.
TKelEdit::TKelEdit(EditorHost& host) : FHost(host) {
    InitDefaults();
    Lines.Clear();
    // A new text is one row holding just the final row end, so the row list is not empty when the
    // caret is set to row 0.
    Lines.Add(std::string(FinalRowEnd));
    FUndoList.clear();
    FScrollTimer.Enabled = true;
    FScrollTimer.Interval = 40;
    // The timer runs for the whole life of the control; the tick does
    // nothing unless an auto-scroll direction is set.
    FHost.StartTimer(FScrollTimer.Interval, [this] { AutoScrollTick(); });
    ResetState();
    FHost.RegisterDragCursors();
    DragCursor = DragCursorMove;
}

// The timer's callback holds `this`, so the timer is stopped before the rows and the undo history
// are taken down.
TKelEdit::~TKelEdit() {
    FHost.StopTimer();
    Lines.Clear();
    ClearUndo();
}

// After the form's properties are read: a new window takes the streamed
// styles and font.
void TKelEdit::Loaded() {
    // Without a window there is nothing to rebuild.
    if (FHost.WindowExists()) {
        FHost.RecreateWindow();
    }
}

// Writes the fields directly instead of going through property writers, and leaves the text, the
// caret and the undo history alone; ResetState deals with the last two.
void TKelEdit::InitDefaults() {
    FWantTabs = true;
    FFastScrollRows = 2;
    FHorzScrollBar = false;
    FVertScrollBar = true;
    TabStop = true;
    FShowReturnMark = true;
    FShowEofMark = true;
    Width = 185;
    Height = 89;
    FFont.Name = "FixedSys";
    FFont.Size = 14;
    FFont.Color = clBlack;
    FURLColor = 0xFF0000;
    FInyoColor = 0x808080;
    FColor = 0xFFFFFF;
    FWordWrap = true;
    FAutoWrap = false;
    FColumn = 72;
    FTabWidth = 6;
    FUndoLimit = 1000000;
    FReadOnly = false;
    FMarkColor = 0x808000;
    FSelColor = 0;
    FLineSpacing = 0;
    Cursor = TCursor::crIBeam;
    FShowWideSpaceMark = true;
    FInyostr.assign(1, '>'); // a one-byte literal copy trips GCC 12's -Wrestrict at -O3
    FColorPrintF = true;
    FVersion = "TKelEdit Ver1.04";
}

// Caret, anchor and selection end all return to row 0, column 0, which leaves no selection. The
// rows themselves are not touched.
void TKelEdit::ResetState() {
    FDblClicked = false;
    FInsertMode = true;
    FCaretCol = 0;
    FCaretRow = 0;
    FAnchorRow = 0;
    FAnchorCol = 0;
    FSelEndCol = 0;
    FSelEndRow = 0;
    FCaretX = 0;
    FTopRow = 0;
    FScrollX = 0;
    FPrevEndRow = 0;
    FPrevEndCol = 0;
    FRepeatCount = 0;
    FPrefX = 0;
    FPrefXCol = 0;
    FScrollMovesCaret = true;
    FSelActive = false;
    FSelAll = false;
    FMouseTracking = false;
    DragMode = TDragMode::dmManual;
    FUndoing = false;
    ClearUndo();
    // Cleared before the event goes out, so a handler that reads the state back finds it agreeing
    // with the `false` it is passed. The event is raised even if the text was unmodified before.
    FModified = false;
    FUndoLost = false;
    DoChangeModify(false);
}

// This writer and those below store the value and do nothing more: no repaint is requested here.
void TKelEdit::SetShowReturnMark(bool Value) {
    FShowReturnMark = Value;
}
void TKelEdit::SetShowEofMark(bool Value) {
    FShowEofMark = Value;
}
void TKelEdit::SetShowWideSpaceMark(bool Value) {
    FShowWideSpaceMark = Value;
}

void TKelEdit::SetReadOnly(bool Value) {
    FReadOnly = Value;
}
void TKelEdit::SetAutoWrap(bool Value) {
    FAutoWrap = Value;
}
void TKelEdit::SetWantTabs(bool Value) {
    FWantTabs = Value;
}
void TKelEdit::SetInyostr(const std::string& Value) {
    FInyostr = Value;
}
void TKelEdit::SetColorPrintF(bool Value) {
    FColorPrintF = Value;
}
void TKelEdit::SetURLColor(TColor Value) {
    FURLColor = Value;
}
void TKelEdit::SetInyoColor(TColor Value) {
    FInyoColor = Value;
}
void TKelEdit::SetVersion(const std::string& Value) {
    FVersion = Value;
}

void TKelEdit::DoChange() {
    if (FOnChange) {
        FOnChange(*this);
    }
}

// Passes on its argument without reading or setting FModified; the caller keeps the two in step,
// as ResetState does.
void TKelEdit::DoChangeModify(bool modified) {
    if (FOnChangeModify) {
        FOnChangeModify(*this, modified);
    }
}

void TKelEdit::DoChangeInsMode(bool insmode) {
    if (FOnChangeInsMode) {
        FOnChangeInsMode(*this, insmode);
    }
}

void TKelEdit::DoSelectionChange() {
    if (FOnSelectionChange) {
        FOnSelectionChange(*this);
    }
}

void TKelEdit::DoIMEChanging() {
    if (FOnIMEChanging) {
        FOnIMEChanging(*this);
    }
}

void TKelEdit::DoIMEChanged() {
    if (FOnIMEChanged) {
        FOnIMEChanged(*this);
    }
}

} // namespace qorvex
