#include "platform/systemerror.h"

namespace qorvex {

// Win32 codes only arise on Windows.
std::string SystemErrorText(std::uint32_t) {
    return {};
}

} // namespace qorvex
