/*
 * Decides whether a window placed at the stored position can still be dragged, by intersecting its
 * caption strip with each work area. The first area that shows enough wins, and areas are not
 * added together.
 */
#include "app/WindowPlacement.h"

#include <algorithm>

namespace qorvex::app {

ScreenPoint ReachablePosition(ScreenPoint stored, int width, int height,
                              const std::vector<ScreenRect>& workAreas, ScreenPoint designed) {
    if (workAreas.empty())
        return stored;
    // 64-bit sums: a stored value may be anything the file held.
    const long long left = stored.x;
    const long long top = stored.y;
    const long long right = left + std::max(width, 1);
    const long long bottom = top + std::clamp(height, 1, kCaptionStripHeight);
    const long long needWidth = std::min(std::max(width, 1), kMinGripWidth);
    const long long needHeight = std::min(bottom - top, static_cast<long long>(kMinGripHeight));
    for (const ScreenRect& area : workAreas) {
        const long long w =
            std::min<long long>(right, area.right) - std::max<long long>(left, area.left);
        const long long h =
            std::min<long long>(bottom, area.bottom) - std::max<long long>(top, area.top);
        // An 800 pixel wide window at x = -760 shows 40 pixels of a monitor starting at 0, below
        // 48.
        if (w >= needWidth && h >= needHeight)
            return stored;
    }
    return designed;
}

} // namespace qorvex::app
