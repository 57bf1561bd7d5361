#pragma once
// The memo folders the user ran Exec on last, newest first, kept in
// Com.ini, so that a user with several folders picks one instead of typing
// or browsing it each time.

#include "platform/inifile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex::app {

inline constexpr std::size_t kRecentFolderCount = 10;
inline constexpr std::string_view kRecentFoldersSection = "RecentFolders";

// "Folder1" (the newest) to "Folder10"; empty and repeated entries skipped.
std::vector<std::string> ReadRecentFolders(const IniFile& ini);
// Writes the list's entries; a list given here is never shorter than the
// one stored (WithRecentFolder only adds or reorders).
void StoreRecentFolders(IniFile& ini, const std::vector<std::string>& folders);

// `folder` in front, an earlier entry naming it (letters in either case)
// gone, the list cut to its size.
std::vector<std::string> WithRecentFolder(std::vector<std::string> folders,
                                          const std::string& folder);

} // namespace qorvex::app
