#pragma once
// One owner for every kind of handle the program opens (files, global
// memory, device contexts, windows, GDI and window-manager objects): the
// handle is released when its owner goes, on every path out of a scope.
//
// `Closer` releases a handle. It may carry what the release needs (the
// window a DC came from) and may name its kind's empty value as a static
// `Empty()` (a file's is INVALID_HANDLE_VALUE); otherwise the empty value
// is a null handle.

#include <utility>

namespace qorvex {

template <typename Handle, typename Closer> class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle, Closer closer = {})
        : handle_(handle), closer_(std::move(closer)) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept
        : handle_(std::exchange(other.handle_, Empty())), closer_(std::move(other.closer_)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, Empty());
            closer_ = std::move(other.closer_);
        }
        return *this;
    }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Empty(); }

    // Releases the handle held (if any) and takes `handle`. The old handle
    // stays readable while it is released: a window's own messages of its
    // destruction still find it.
    void Reset(Handle handle = Empty()) {
        if (handle_ != Empty())
            closer_(handle_);
        handle_ = handle;
    }

    // Gives the handle up without releasing it: someone else owns it now
    // (the clipboard a memory block, the system a window it destroyed).
    [[nodiscard]] Handle Release() { return std::exchange(handle_, Empty()); }

    static Handle Empty() {
        if constexpr (requires { Closer::Empty(); })
            return Closer::Empty();
        else
            return Handle{};
    }

private:
    Handle handle_ = Empty();
    [[no_unique_address]] Closer closer_{};
};

} // namespace qorvex
