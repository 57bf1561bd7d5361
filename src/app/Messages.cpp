#include "app/Messages.h"

namespace qorvex::app::msg {

// --- Text read from files ---------------------------------------------------

std::string AtLine(int line) {
    return std::to_string(line) + " \x8Ds\x96\xDA"; // 行目
}

} // namespace qorvex::app::msg
