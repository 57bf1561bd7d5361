/*
 * Searches and cuts text by whole CP932 characters, each sized by CharLengthAt.
 */
#include "editor/render/RenderUtil.h"

#include "platform/cp932.h"

namespace qorvex::render {

std::size_t FindOnCharBoundary(std::string_view text, std::string_view needle) {
    // Without this, an empty needle would match at offset 0 of any non-empty text.
    if (needle.empty()) {
        return std::string_view::npos;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, needle.size(), needle) == 0) {
            return i;
        }
        i += cp932::CharLengthAt(text, i);
    }
    return std::string_view::npos;
}

std::string_view FirstChar(std::string_view row) {
    // substr clamps the count, so an empty row gives an empty view.
    return row.substr(0, cp932::CharLengthAt(row, 0));
}

} // namespace qorvex::render
