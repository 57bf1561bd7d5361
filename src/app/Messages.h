#pragma once
// Every text the main window shows, as CP932, grouped by feature.

#include <string>

namespace qorvex::app::msg {

// --- Text read from files ---------------------------------------------------

// "12 行目": the line of a text that a message is about.
std::string AtLine(int line);

} // namespace qorvex::app::msg
