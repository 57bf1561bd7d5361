/*
 * Carries the window's folder, options and placement between the ini file and StartSettings. On
 * reading, a missing section leaves its optional values unset, while a key missing from a present
 * section takes a default. Run settings and placement are stored by separate functions that write
 * different sections.
 */
#include "app/Settings.h"

namespace qorvex::app {

StartSettings ReadStartSettings(const IniFile& ini) {
    StartSettings s;
    // A section without the name key gives an empty string, which differs from an unset folder.
    if (ini.SectionExists(kFolderSection))
        s.folder = ini.ReadString(kFolderSection, kFolderNameKey, "");
    if (ini.SectionExists(kPositionSection)) {
        s.left = ini.ReadInteger(kPositionSection, kLeftKey, kDefaultLeft);
        s.top = ini.ReadInteger(kPositionSection, kTopKey, kDefaultTop);
        // Zero stands for a missing key. The size counts only as a pair: width 800 with height 0
        // leaves both unset.
        const int width = ini.ReadInteger(kPositionSection, kWidthKey, 0);
        const int height = ini.ReadInteger(kPositionSection, kHeightKey, 0);
        if (width > 0 && height > 0) {
            s.width = width;
            s.height = height;
        }
        s.maximized = ini.ReadBool(kPositionSection, kMaximizedKey, false);
    }
    if (ini.SectionExists(kCheckedSection)) {
        s.furlong = ini.ReadBool(kCheckedSection, kFurlongKey, true);
        s.pace = ini.ReadBool(kCheckedSection, kPaceKey, true);
    }
    return s;
}

// The service notices no failed write, like the profile functions it
// stands for: settings are a convenience, never worth stopping the user.
void StoreRunSettings(IniFile& ini, std::string_view folder, bool furlong, bool pace) {
    ini.WriteString(kFolderSection, kFolderNameKey, folder);
    ini.WriteBool(kCheckedSection, kFurlongKey, furlong);
    ini.WriteBool(kCheckedSection, kPaceKey, pace);
}

void StorePosition(IniFile& ini, int left, int top) {
    ini.WriteInteger(kPositionSection, kLeftKey, left);
    ini.WriteInteger(kPositionSection, kTopKey, top);
}

void StoreSize(IniFile& ini, int width, int height, bool maximized) {
    ini.WriteInteger(kPositionSection, kWidthKey, width);
    ini.WriteInteger(kPositionSection, kHeightKey, height);
    ini.WriteBool(kPositionSection, kMaximizedKey, maximized);
}

// A bare executable name has an empty parent path, so the result is then the relative "Com.ini".
std::filesystem::path SettingsPathBeside(const std::filesystem::path& executable) {
    return executable.parent_path() / std::filesystem::path(kSettingsFileName);
}

} // namespace qorvex::app
