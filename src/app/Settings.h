#pragma once
// The main window's settings in "Com.ini" beside the executable: the memo
// data folder, the two output options and the window's placement.

#include "platform/inifile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qorvex::app {

inline constexpr std::string_view kSettingsFileName = "Com.ini";
// Beside the settings file: the old bytes of the memo files each run replaced.
inline constexpr std::string_view kBackupFolderName = "ExecBackup";

inline constexpr std::string_view kFolderSection = "Folder";
inline constexpr std::string_view kFolderNameKey = "Name";
inline constexpr std::string_view kPositionSection = "Position";
inline constexpr std::string_view kLeftKey = "Left";
inline constexpr std::string_view kTopKey = "Top";
inline constexpr std::string_view kWidthKey = "Width";
inline constexpr std::string_view kHeightKey = "Height";
inline constexpr std::string_view kMaximizedKey = "Maximized";
inline constexpr std::string_view kCheckedSection = "Checked";
inline constexpr std::string_view kFurlongKey = "3F";
inline constexpr std::string_view kPaceKey = "Pace";

// Defaults of a key that is missing from a section that exists.
inline constexpr int kDefaultLeft = 100;
inline constexpr int kDefaultTop = 100;

// What the file gives at start. A value is empty when its section is
// missing, so the window keeps its designed value.
struct StartSettings {
    std::optional<std::string> folder;
    std::optional<int> left;
    std::optional<int> top;
    // The window's outer size in its normal (not maximised) state; empty
    // when the file holds none or a size of no use.
    std::optional<int> width;
    std::optional<int> height;
    bool maximized = false;
    std::optional<bool> furlong;
    std::optional<bool> pace;
};

// Reads in the order Folder, Position (Left, Top), Checked (3F, Pace); each
// key only when its section exists.
StartSettings ReadStartSettings(const IniFile& ini);

// After a completed conversion run: Folder/Name, Checked/3F, Checked/Pace.
void StoreRunSettings(IniFile& ini, std::string_view folder, bool furlong, bool pace);

// When the main window closes: Position/Left, then Position/Top.
void StorePosition(IniFile& ini, int left, int top);
// The rest of the placement, after the position: Width, Height, Maximized.
void StoreSize(IniFile& ini, int width, int height, bool maximized);

// "Com.ini" in the folder of the executable.
std::filesystem::path SettingsPathBeside(const std::filesystem::path& executable);

} // namespace qorvex::app
