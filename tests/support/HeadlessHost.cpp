/*
 * Stands in for the window and its canvas by turning each request into plain data that a test
 * reads back. Colour, pen and underline setters only change current state, and each drawing call
 * then appends an entry to `draws` holding a copy of that state. Caret, scroll bars, clipboard,
 * composition window and timer are small state models instead, and public switches decide which of
 * their calls fail. Nothing happens by itself: a timer tick runs only when the test calls
 * FireTimer.
 */
#include "HeadlessHost.h"

#include "platform/cp932.h"

namespace qorvex::test {

int HeadlessHost::Width(std::string_view text) {
    int width = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // A lead byte at the very end has no trail byte and counts as a single. One single-byte
        // character, one double-byte pair and a lone lead byte give 6 + 12 + 6 = 24.
        if (cp932::IsLeadByte(text[i]) && i + 1 < text.size()) {
            width += DoubleWidth;
            i += 2;
        } else {
            width += SingleWidth;
            ++i;
        }
    }
    return width;
}

HeadlessHost::DrawCall HeadlessHost::Snapshot(DrawCall::Kind kind) const {
    // Copied by value, so later setter calls leave entries already logged unchanged. The pen width
    // is not part of the copy.
    DrawCall call;
    call.kind = kind;
    call.textColor = textColor_;
    call.bkColor = bkColor_;
    call.brushColor = brushColor_;
    call.penColor = penColor_;
    call.penStyle = penStyle_;
    call.penMode = penMode_;
    call.underline = underline_;
    return call;
}

void HeadlessHost::SetFont(const std::string& faceName, int pointSize) {
    fontFace = faceName;
    fontSize = pointSize;
}

void HeadlessHost::TextRectOut(const TRect& rect, int x, int y, std::string_view text) {
    DrawCall call = Snapshot(DrawCall::Kind::TextRect);
    call.rect = rect;
    call.x = x;
    call.y = y;
    call.text = std::string(text);
    draws.push_back(std::move(call));
}

void HeadlessHost::TextOutAt(int x, int y, std::string_view text) {
    DrawCall call = Snapshot(DrawCall::Kind::TextOut);
    call.x = x;
    call.y = y;
    call.text = std::string(text);
    // The caller gives no rectangle here, so the covered area is computed: three single-byte
    // characters at (10, 20) with height 12 give 10, 20, 28, 32.
    call.rect = TRect{x, y, x + Width(text), y + fontHeight};
    draws.push_back(std::move(call));
}

void HeadlessHost::FillRect(const TRect& rect) {
    DrawCall call = Snapshot(DrawCall::Kind::FillRect);
    call.rect = rect;
    draws.push_back(std::move(call));
}

void HeadlessHost::MoveTo(int x, int y) {
    DrawCall call = Snapshot(DrawCall::Kind::MoveTo);
    call.x = x;
    call.y = y;
    draws.push_back(std::move(call));
}

void HeadlessHost::LineTo(int x, int y) {
    // Only the end point is logged; the start is the point of the MoveTo or LineTo entry before it
    // in `draws`.
    DrawCall call = Snapshot(DrawCall::Kind::LineTo);
    call.x = x;
    call.y = y;
    draws.push_back(std::move(call));
}

std::vector<HeadlessHost::DrawCall> HeadlessHost::Calls(DrawCall::Kind kind) const {
    std::vector<DrawCall> result;
    for (const DrawCall& call : draws) {
        if (call.kind == kind) {
            result.push_back(call);
        }
    }
    return result;
}

void HeadlessHost::CreateCaret(int width, int height) {
    caretExists = true;
    // A new caret needs one ShowCaret to become visible, whatever the level was before. Hides add
    // up: after two HideCaret calls it takes two ShowCaret calls.
    caretHideLevel = 1;
    caretWidth = width;
    caretHeight = height;
}

void HeadlessHost::DestroyCaret() {
    caretExists = false;
    caretHideLevel = 0;
}

void HeadlessHost::ShowCaret() {
    if (caretExists && caretHideLevel > 0) {
        --caretHideLevel;
    }
}

void HeadlessHost::HideCaret() {
    if (caretExists) {
        ++caretHideLevel;
    }
}

void HeadlessHost::SetCaretPos(int x, int y) {
    // Counted even without a caret, while the position then stays as it was.
    ++caretPosCalls;
    if (caretExists) {
        caretPos = TPoint{x, y};
    }
}

void HeadlessHost::SetScrollRange(TScrollBarKind bar, int minPos, int maxPos, bool redraw) {
    ScrollBarState& state = Bar(bar);
    state.min = minPos;
    state.max = maxPos;
    ++state.rangeCalls;
    state.lastRangeRedraw = redraw;
}

void HeadlessHost::SetScrollPos(TScrollBarKind bar, int pos, bool redraw) {
    ScrollBarState& state = Bar(bar);
    state.pos = pos;
    ++state.posCalls;
    state.lastPosRedraw = redraw;
}

void HeadlessHost::EnableScrollBarArrows(TScrollBarKind bar, bool enable) {
    Bar(bar).arrowsEnabled = enable;
}

void HeadlessHost::ScrollWindow(int dx, int dy, const TRect& scroll, const TRect& clip) {
    // `draws.size()` is also the index of the first drawing call made after this scroll, which
    // lets a test check their order.
    scrolls.push_back(ScrollCall{dx, dy, scroll, clip, draws.size()});
}

bool HeadlessHost::ClipboardHasText() {
    return !clipboardReadFails && clipboard.has_value();
}

std::optional<std::string> HeadlessHost::ReadClipboardText() {
    if (clipboardReadFails || !clipboard) {
        return std::nullopt;
    }
    // The clipboard's text ends at its first NUL.
    return clipboard->substr(0, clipboard->find('\0'));
}

TClipboardResult HeadlessHost::WriteClipboardText(std::string_view text) {
    ++clipboardWrites;
    // A failed write still counts as an attempt but keeps the previous clipboard text.
    if (clipboardWriteResult == TClipboardResult::Ok) {
        clipboard = std::string(text);
    }
    return clipboardWriteResult;
}

bool HeadlessHost::SetCompositionFont(int height, const std::string& faceName) {
    if (!hasImeContext) {
        return false;
    }
    compositionFontHeight = height;
    compositionFontFace = faceName;
    return true;
}

bool HeadlessHost::SetCompositionWindow(const TCompositionForm& form) {
    if (!hasImeContext) {
        return false;
    }
    compositionWindow = form;
    ++compositionWindowCalls;
    return true;
}

std::optional<std::string> HeadlessHost::CompositionResult() {
    if (!hasImeContext) {
        return std::nullopt;
    }
    return compositionResult;
}

void HeadlessHost::StartTimer(int intervalMs, std::function<void()> tick) {
    timerInterval = intervalMs;
    timerRunning = true;
    // Replaces any earlier tick, so at most one timer exists.
    tick_ = std::move(tick);
}

void HeadlessHost::StopTimer() {
    timerRunning = false;
    tick_ = nullptr;
}

void HeadlessHost::FireTimer() {
    if (timerRunning && tick_) {
        tick_();
    }
}

} // namespace qorvex::test
