/*
 * Passes a run's cursor, folder text and completion calls straight to the view. Settings are
 * stored only when settings_ is set, and EditorLineSource asks the view anew on each call, keeping
 * no copy.
 */
#include "app/FormRunHost.h"

#include "app/Settings.h"

namespace qorvex::app {

void FormRunHost::CursorHG() {
    view_.CursorHG();
}

void FormRunHost::CursorDef() {
    view_.CursorDef();
}

void FormRunHost::SetFolderText(const std::string& text) {
    view_.SetFolderText(text);
}

void FormRunHost::ShowComplete() {
    view_.ShowComplete();
}

void FormRunHost::StoreSettings(const std::string& folderName, bool farlong3F, bool pace) {
    if (settings_)
        StoreRunSettings(*settings_, folderName, farlong3F, pace);
}

int EditorLineSource::Count() const {
    return view_.EditorLineCount();
}

std::string EditorLineSource::Line(int index) const {
    return view_.EditorGetLine(index);
}

} // namespace qorvex::app
