/*
 * Hands out numbered folders, unique to the process and call, and remembers each one in a static
 * list whose destructor deletes them at normal exit.
 */
#include "support/ScratchFolder.h"

#include <unistd.h>

#include <string>
#include <vector>

namespace qorvex::bench {

namespace fs = std::filesystem;

namespace {

// A folder named after this process and `name`.
fs::path Scratch(const char* name) {
    return fs::temp_directory_path() / ("qorvex-bench-" + std::to_string(::getpid()) + name);
}

} // namespace

fs::path FreshScratch(const char* name) {
    struct Folders {
        std::vector<fs::path> made;
        ~Folders() {
            for (const fs::path& folder : made)
                fs::remove_all(folder);
        }
    };
    static Folders folders;
    std::string numbered(name);
    numbered += '-';
    numbered += std::to_string(folders.made.size());
    // Listed before it is created, so a partly made folder is removed too.
    folders.made.push_back(Scratch(numbered.c_str()));
    fs::create_directories(folders.made.back());
    return folders.made.back();
}

} // namespace qorvex::bench
