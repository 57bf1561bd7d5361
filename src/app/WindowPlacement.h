#pragma once
// Where the main window opens. A stored position can point at a monitor
// that is no longer attached (a notebook taken off its docking station, a
// window closed while minimised); a window the user cannot reach is useless,
// so such a position gives way to the designed one.

#include <vector>

namespace qorvex::app {

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The work areas of the attached monitors, in screen pixels.
class MonitorList {
public:
    virtual ~MonitorList() = default;
    virtual std::vector<ScreenRect> WorkAreas() const = 0;
};

// The designed place of the main window.
inline constexpr ScreenPoint kDesignedPosition{193, 137};

// How much of the caption strip must lie on a monitor for the user to grab it.
inline constexpr int kCaptionStripHeight = 24;
inline constexpr int kMinGripWidth = 48;
inline constexpr int kMinGripHeight = 8;

// `stored` when a window of that outer size placed there shows enough of its
// caption on some monitor to be dragged; `designed` otherwise. With no
// monitor known the stored position stands.
ScreenPoint ReachablePosition(ScreenPoint stored, int width, int height,
                              const std::vector<ScreenRect>& workAreas,
                              ScreenPoint designed = kDesignedPosition);

} // namespace qorvex::app
