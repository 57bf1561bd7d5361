/*
 * Keeps a newest-first list of folder names as numbered ini keys. Reading drops empty and repeated
 * entries, and adding a folder moves it to the front; both use the same byte-wise comparison to
 * decide that two names are one folder.
 */
#include "app/RecentFolders.h"

#include <algorithm>

namespace qorvex::app {

namespace {

// Indexes count from 0 and keys from 1, so index 0 gives "Folder1".
std::string KeyOf(std::size_t index) {
    return "Folder" + std::to_string(index + 1);
}

// Windows names a folder in either case; Shift-JIS trail bytes are never
// taken for letters.
bool SameFolder(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    bool trail = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (trail) {
            trail = false;
            if (x != y)
                return false;
            continue;
        }
        // A lead byte makes the next byte compare exactly: 0x83 0x41 and 0x83 0x61 differ,
        // although alone 0x41 and 0x61 are "A" and "a".
        trail = (x >= 0x81 && x <= 0x9F) || (x >= 0xE0 && x <= 0xFC);
        const auto lower = [](unsigned char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
        };
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

} // namespace

std::vector<std::string> ReadRecentFolders(const IniFile& ini) {
    std::vector<std::string> folders;
    if (!ini.SectionExists(kRecentFoldersSection))
        return folders;
    for (std::size_t i = 0; i < kRecentFolderCount; ++i) {
        std::string folder = ini.ReadString(kRecentFoldersSection, KeyOf(i), "");
        // A skipped entry does not end the loop, so a gap at Folder3 still lets Folder4 in. Of two
        // equal names the lower-numbered, newer one stays.
        if (folder.empty() || std::any_of(folders.begin(), folders.end(),
                                          [&](const auto& f) { return SameFolder(f, folder); }))
            continue;
        folders.push_back(std::move(folder));
    }
    return folders;
}

void StoreRecentFolders(IniFile& ini, const std::vector<std::string>& folders) {
    // The list never gets shorter, so no key of an older, longer one is left.
    for (std::size_t i = 0; i < folders.size() && i < kRecentFolderCount; ++i)
        ini.WriteString(kRecentFoldersSection, KeyOf(i), folders[i]);
}

std::vector<std::string> WithRecentFolder(std::vector<std::string> folders,
                                          const std::string& folder) {
    // Erasing must come before the insert, or the new front entry would go too.
    std::erase_if(folders, [&](const std::string& f) { return SameFolder(f, folder); });
    folders.insert(folders.begin(), folder);
    if (folders.size() > kRecentFolderCount)
        folders.resize(kRecentFolderCount);
    return folders;
}

} // namespace qorvex::app
