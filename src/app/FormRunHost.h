#pragma once
// The main window as the conversion run sees it: the folder field, the
// pointer, the "Complete" box and the three settings stored afterwards.

#include "app/MainFormView.h"
#include "conversion/LineSource.h"
#include "conversion/RunHost.h"
#include "platform/inifile.h"

namespace qorvex::app {

class FormRunHost : public RunHost {
public:
    // `settings` may be null (no settings file open): nothing is stored then.
    FormRunHost(MainFormView& view, IniFile* settings) : view_(view), settings_(settings) {}

    void CursorHG() override;
    void CursorDef() override;
    void SetFolderText(const std::string& text) override;
    void ShowComplete() override;
    void StoreSettings(const std::string& folderName, bool farlong3F, bool pace) override;

private:
    MainFormView& view_;
    IniFile* settings_;
};

// The editor's lines as the run reads them: its row count and GetLine.
class EditorLineSource : public LineSource {
public:
    explicit EditorLineSource(MainFormView& view) : view_(view) {}
    int Count() const override;
    std::string Line(int index) const override;

private:
    MainFormView& view_;
};

} // namespace qorvex::app
