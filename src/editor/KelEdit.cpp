// The control's lifecycle, reset, plain property writers and events. The
// defaults are the member initialisers in KelEdit.h.

#include "editor/KelEdit.h"

namespace qorvex {

namespace {
// How often a drag held beyond the text area scrolls it on.
constexpr int kAutoScrollIntervalMs = 40;
} // namespace

TKelEdit::TKelEdit(EditorHost& host) : FHost(host) {
    // What the document asks of the control.
    FDoc.TextWidth = [this](std::string_view s) { return Canvas().TextWidth(s); };
    FDoc.AreaWidth = [this] { return FView.FTextAreaWidth; };
    FDoc.Changed = [this] { DoChange(); };
    FDoc.ModifiedChanged = [this](bool modified) { DoChangeModify(modified); };
    // The timer runs for the whole life of the control; the tick does
    // nothing unless an auto-scroll direction is set.
    FHost.StartTimer(kAutoScrollIntervalMs, [this] { AutoScrollTick(); });
    FHost.RegisterDragCursors();
}

TKelEdit::~TKelEdit() {
    FHost.StopTimer();
    FDoc.Lines.Clear();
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
    FInput.FDblClicked = false;
    FDoc.FInsertMode = true;
    FDoc.FCaret.Col = 0;
    FDoc.FCaret.Row = 0;
    FDoc.FAnchor.Row = 0;
    FDoc.FAnchor.Col = 0;
    FDoc.FSelEnd.Col = 0;
    FDoc.FSelEnd.Row = 0;
    FView.FCaretX = 0;
    FView.FTopRow = 0;
    FView.FScrollX = 0;
    FView.FPressScrollX = 0;
    FDoc.FPrevEnd.Row = 0;
    FDoc.FPrevEnd.Col = 0;
    FInput.FRepeatCount = 0;
    FView.FPrefX = 0;
    FView.FPrefXCol = 0;
    FView.FScrollMovesCaret = true;
    FDoc.FSelActive = false;
    FDoc.FSelAll = false;
    FInput.FMouseTracking = false;
    FDoc.FUndoing = false;
    FDoc.FHistory.Reset();
    FDoc.FModified = false;
    DoChangeModify(false);
}

void TKelEdit::SetShowReturnMark(bool Value) {
    FSettings.FShowReturnMark = Value;
}
void TKelEdit::SetShowEofMark(bool Value) {
    FSettings.FShowEofMark = Value;
}
void TKelEdit::SetShowWideSpaceMark(bool Value) {
    FSettings.FShowWideSpaceMark = Value;
}

void TKelEdit::SetReadOnly(bool Value) {
    FDoc.FReadOnly = Value;
}
void TKelEdit::SetAutoWrap(bool Value) {
    FDoc.FAutoWrap = Value;
}
void TKelEdit::SetWantTabs(bool Value) {
    FSettings.FWantTabs = Value;
}
void TKelEdit::SetInyostr(const std::string& Value) {
    FSettings.FInyostr = Value;
}
void TKelEdit::SetColorPrintF(bool Value) {
    FSettings.FColorPrintF = Value;
}
void TKelEdit::SetURLColor(TColor Value) {
    FSettings.FURLColor = Value;
}
void TKelEdit::SetInyoColor(TColor Value) {
    FSettings.FInyoColor = Value;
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
