/*
 * Turns the folder selected in the view into a Shift-JIS path with a closing backslash, and works
 * out drive order and parent folders for the tree. Select converts first and writes the shared
 * path only once that has succeeded, then closes the dialog; each early return leaves both path
 * and dialog as they were. The free functions keep no state and work on their arguments alone.
 */
#include "app/FolderDialogLogic.h"

#include "app/Messages.h"

#include "platform/cp932.h"

#include <algorithm>

namespace qorvex::app {
namespace {

bool IsDriveRootOf(const std::u16string& root, char16_t drive) {
    // `drive` must be a capital letter: for 'C' the sum gives 'c', so "C:\" and "c:\" both match.
    // The length test guards root[1].
    return root.size() >= 2 && root[1] == u':' &&
           (root[0] == drive || root[0] == static_cast<char16_t>(drive - u'A' + u'a'));
}

} // namespace

void FolderDialogLogic::SelectBtnClick() {
    const std::optional<std::u16string> selected = view_.SelectedFolderPath();
    // Nothing selected would give a lone "\", which makes the next Exec
    // write into the drive root; keep the dialog open instead.
    if (!selected || selected->empty())
        return;
    std::string path;
    try {
        path = cp932::FromUtf16(*selected);
    } catch (const cp932::ConversionError&) {
        // A "?" in place of the character would name another folder.
        view_.ShowRefusal(UnrepresentableFolderMessage());
        return;
    }
    path_ = WithClosingBackslash(std::move(path));
    view_.CloseDialog();
}

void FolderDialogLogic::CancelBtnClick() {
    view_.CloseDialog();
}

std::string UnrepresentableFolderMessage() {
    return messages::FolderNotRepresentable();
}

bool EndsInBackslash(std::string_view cp932Path) {
    if (cp932Path.empty())
        return false;
    const std::size_t last = cp932Path.size() - 1;
    return cp932Path[last] == '\\' && cp932::ByteTypeAt(cp932Path, last) != cp932::ByteType::Trail;
}

std::string WithClosingBackslash(std::string cp932Path) {
    if (!EndsInBackslash(cp932Path))
        cp932Path += '\\';
    return cp932Path;
}

std::vector<std::u16string> OrderedDrives(std::vector<std::u16string> roots) {
    // The stable partition moves only the C drive forward: D, C, E becomes C, D, E.
    std::stable_partition(roots.begin(), roots.end(),
                          [](const std::u16string& root) { return IsDriveRootOf(root, u'C'); });
    return roots;
}

std::vector<std::u16string> FolderChain(std::string_view cp932Path) {
    std::u16string path;
    try {
        path = cp932::ToUtf16(cp932Path);
    } catch (const cp932::ConversionError&) {
        return {};
    }
    std::replace(path.begin(), path.end(), u'/', u'\\');
    // The length is tested first, so path[0] to path[2] exist here and below; "C:" alone is too
    // short and gives an empty chain.
    const bool letter = path.size() >= 3 && ((path[0] >= u'A' && path[0] <= u'Z') ||
                                             (path[0] >= u'a' && path[0] <= u'z'));
    if (!letter || path[1] != u':' || path[2] != u'\\')
        return {};
    std::vector<std::u16string> chain{path.substr(0, 3)};
    std::size_t start = 3;
    while (start < path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string::npos)
            end = path.size();
        const std::u16string name = path.substr(start, end - start);
        // Dot steps are not resolved; one anywhere empties the whole chain.
        if (name == u"." || name == u"..")
            return {};
        // A doubled or closing backslash yields an empty name, which adds no folder.
        if (!name.empty()) {
            std::u16string next = chain.back();
            // Only the root already ends in a backslash: "C:\" takes "memo" directly, while
            // "C:\memo" needs one before "2024".
            if (next.back() != u'\\')
                next += u'\\';
            chain.push_back(next + name);
        }
        start = end + 1;
    }
    return chain;
}

} // namespace qorvex::app
