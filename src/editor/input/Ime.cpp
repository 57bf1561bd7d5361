// Text committed by the input method, and the composition events. The
// editor takes only the finished result string; the composition itself
// shows in the input method's own window.

#include "editor/KelEdit.h"

#include <algorithm>
#include <optional>
#include <string>

namespace qorvex {

void TKelEdit::HandleImeComposition(std::uint32_t LParam) {
    if (FDoc.FReadOnly || (LParam & GcsResultStr) == 0)
        return;
    // A failed context or length query leaves the text as it is.
    const std::optional<std::string> result = Host().CompositionResult();
    if (!result)
        return;
    std::string text = *result;
    text.resize(std::min(text.size(), text.find('\0')));
    if (!text.empty()) {
        BringCaretIntoView();
        InputText(text);
    }
}

int TKelEdit::HandleImeChar() {
    // The result string already came in through the composition message;
    // its characters must not arrive a second time.
    return 0;
}

void TKelEdit::DefaultHandler(std::uint32_t Msg) {
    if (Msg == wm::ImeStartComposition) {
        DoIMEChanging();
    } else if (Msg == wm::ImeEndComposition) {
        DoIMEChanged();
    }
}

} // namespace qorvex
