#pragma once
// The main window as the conversion run sees it: the folder field, the
// pointer, the "Complete" box and the three settings stored afterwards.

#include "app/MainFormView.h"
#include "conversion/LineSource.h"
#include "conversion/RunHost.h"
#include "platform/inifile.h"

#include <optional>
#include <string>

namespace qorvex::app {

// A run on a worker thread touches no window: what it asks of the main
// window is noted here and done on the window's thread once it has ended.
class DeferredRunHost : public RunHost {
public:
    void CursorHG() override {}
    void CursorDef() override {}
    // The folder text is completed before the run starts.
    void SetFolderText(const std::string&) override {}
    void ShowComplete() override { completed = true; }
    void StoreSettings(const std::string& folderName, bool farlong3F, bool pace) override;

    bool completed = false;
    struct Stored {
        std::string folderName;
        bool farlong3F;
        bool pace;
    };
    std::optional<Stored> settings;
};

// The editor's lines as the run reads them (its row count and GetLine),
// copied on the window's thread so the run never reads the editor itself.
VectorLineSource EditorLines(MainFormView& view);

} // namespace qorvex::app
