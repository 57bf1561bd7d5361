#pragma once
// What the main window supplies to a conversion run.

#include <string>

namespace qorvex {

class RunHost {
public:
    virtual ~RunHost() = default;
    // Busy pointer on.
    virtual void CursorHG() = 0;
    // Busy pointer off.
    virtual void CursorDef() = 0;
    // The completed folder text, written back so the user sees it.
    virtual void SetFolderText(const std::string& folder) = 0;
    // The "Complete" message; returns when the user has closed it.
    virtual void ShowComplete() = 0;
    // Remembers the folder and both options for the next start.
    virtual void StoreSettings(const std::string& folderName, bool farlong3F, bool pace) = 0;
};

// A run without a window: no pointer, no message, nothing stored.
class SilentRunHost : public RunHost {
public:
    void CursorHG() override {}
    void CursorDef() override {}
    void SetFolderText(const std::string&) override {}
    void ShowComplete() override {}
    void StoreSettings(const std::string&, bool, bool) override {}
};

} // namespace qorvex
