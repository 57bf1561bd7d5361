/*
 * Asks the view for the line count once, fetches each line by index and moves the strings into the
 * returned source; a count of zero or less gives an empty one.
 */
#include "app/EditorLines.h"

#include <algorithm>

namespace qorvex::app {

VectorLineSource EditorLines(MainFormView& view) {
    std::vector<std::string> lines;
    const std::int32_t count = view.EditorLineCount();
    lines.reserve(static_cast<std::size_t>(std::max<std::int32_t>(count, 0)));
    for (std::int32_t i = 0; i < count; ++i)
        lines.push_back(view.EditorGetLine(i));
    return VectorLineSource(std::move(lines));
}

} // namespace qorvex::app
