// The control's lifecycle, reset, plain property writers and events. The
// defaults are the member initialisers in KelEdit.h.

#include "editor/KelEdit.h"

namespace qorvex {

TKelEdit::TKelEdit(EditorHost& host) : FHost(host) {
    Lines.Add(std::string(FinalRowEnd));
    // The timer runs for the whole life of the control; the tick does
    // nothing unless an auto-scroll direction is set.
    FHost.StartTimer(FScrollTimer.Interval, [this] { AutoScrollTick(); });
    FHost.RegisterDragCursors();
}

TKelEdit::~TKelEdit() {
    FHost.StopTimer();
    Lines.Clear();
    ClearUndo();
}

// Once the owner has set the styles and the font: a window made before
// that is made again with them.
void TKelEdit::Loaded() {
    if (FHost.WindowExists()) {
        FHost.RecreateWindow();
    }
}

void TKelEdit::ResetState() {
    FDblClicked = false;
    FInsertMode = true;
    FCaret.Col = 0;
    FCaret.Row = 0;
    FAnchor.Row = 0;
    FAnchor.Col = 0;
    FSelEnd.Col = 0;
    FSelEnd.Row = 0;
    FCaretX = 0;
    FTopRow = 0;
    FScrollX = 0;
    FPressScrollX = 0;
    FPrevEnd.Row = 0;
    FPrevEnd.Col = 0;
    FRepeatCount = 0;
    FPrefX = 0;
    FPrefXCol = 0;
    FScrollMovesCaret = true;
    FSelActive = false;
    FSelAll = false;
    FMouseTracking = false;
    FUndoing = false;
    FHistory.Reset();
    FModified = false;
    DoChangeModify(false);
}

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

void TKelEdit::DoChange() {
    if (FOnChange) {
        FOnChange(*this);
    }
}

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
