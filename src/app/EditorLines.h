#pragma once
// The editor's lines as a conversion run reads them.

#include "app/MainFormView.h"
#include "conversion/LineSource.h"

namespace qorvex::app {

// The editor's lines (its row count and GetLine), copied on the window's
// thread so a run on a worker thread never reads the editor itself.
VectorLineSource EditorLines(MainFormView& view);

} // namespace qorvex::app
