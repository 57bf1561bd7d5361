/*
 * Collects the monitors' work areas: EnumDisplayMonitors calls AddMonitor for each monitor, with
 * the result vector passed through its data parameter.
 */
#include "win32/Monitors.h"

#include <windows.h>

namespace qorvex::win32 {
namespace {
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& r = info.rcWork;
        reinterpret_cast<std::vector<app::ScreenRect>*>(data)->push_back(
            {r.left, r.top, r.right, r.bottom});
    }
    // Keeps the enumeration going, even past a monitor whose info could not be read.
    return TRUE;
}
} // namespace

std::vector<app::ScreenRect> SystemMonitors::WorkAreas() const {
    std::vector<app::ScreenRect> areas;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

} // namespace qorvex::win32
