#pragma once
// The attached monitors' work areas, for placing the main window.

#include "app/WindowPlacement.h"

namespace qorvex::win32 {

class SystemMonitors : public app::MonitorList {
public:
    std::vector<app::ScreenRect> WorkAreas() const override;
};

} // namespace qorvex::win32
