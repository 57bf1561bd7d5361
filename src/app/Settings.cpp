#include "app/Settings.h"

namespace qorvex::app {

StartSettings ReadStartSettings(const IniFile& ini) {
    StartSettings s;
    if (ini.SectionExists(kFolderSection))
        s.folder = ini.ReadString(kFolderSection, kFolderNameKey, "");
    if (ini.SectionExists(kPositionSection)) {
        s.left = ini.ReadInteger(kPositionSection, kLeftKey, kDefaultLeft);
        s.top = ini.ReadInteger(kPositionSection, kTopKey, kDefaultTop);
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

std::filesystem::path SettingsPathBeside(const std::filesystem::path& executable) {
    return executable.parent_path() / std::filesystem::path(kSettingsFileName);
}

} // namespace qorvex::app
