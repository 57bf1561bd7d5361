#include "linestore/Kelstrings.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

namespace qorvex {

// "インデックスがリストの範囲を超えています" in CP932.
EListError::EListError()
    : std::out_of_range("\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4e\x83\x58\x82\xaa\x83\x8a"
                        "\x83\x58\x83\x67\x82\xcc\x94\xcd\x88\xcd\x82\xf0\x92\xb4\x82\xa6"
                        "\x82\xc4\x82\xa2\x82\xdc\x82\xb7") {}

TKelStrings::TKelStrings(const TKelStrings& other) : capacity_(other.capacity_) {
    items_.reserve(static_cast<std::size_t>(other.capacity_));
    items_ = other.items_;
}

TKelStrings::TKelStrings(TKelStrings&& other) noexcept
    : items_(std::move(other.items_)), capacity_(std::exchange(other.capacity_, 0)) {
    other.items_.clear();
}

TKelStrings& TKelStrings::operator=(const TKelStrings& other) {
    if (this != &other) {
        TKelStrings copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TKelStrings& TKelStrings::operator=(TKelStrings&& other) noexcept {
    if (this != &other) {
        items_ = std::move(other.items_);
        capacity_ = std::exchange(other.capacity_, 0);
        other.items_ = {};
    }
    return *this;
}

TKelStrings::~TKelStrings() {
    Clear();
}

void TKelStrings::RaiseIndexError() const {
    throw EListError();
}

void TKelStrings::GrowIfFull() {
    if (Count() != capacity_) {
        return;
    }
    if (capacity_ >= kMaxListSize) {
        RaiseIndexError();
    }
    // 32 slots while the list is small, then about 0.8 % of its size.
    const std::int32_t delta = std::max(Count() / 128, 32);
    const std::int32_t wanted = std::min(capacity_, kMaxListSize - delta) + delta;
    ReserveStorage(static_cast<std::size_t>(wanted));
    capacity_ = wanted;
}

void TKelStrings::ReserveStorage(std::size_t slots) {
    // The storage grows by at least an eighth, so that an editor inserting
    // row after row into a large list does not move the whole array each time.
    if (slots > items_.capacity()) {
        items_.reserve(std::max(slots, items_.capacity() + items_.capacity() / 8 + 32));
    }
}

void TKelStrings::Trim() noexcept {
    capacity_ = Count();
    const std::size_t spare = items_.capacity() - items_.size();
    // Bulk operations trim after every call; storage is only given back
    // when much of it is spare, so that the next Add need not reallocate.
    if (spare > items_.size() / 4 + 4096) {
        items_.shrink_to_fit(); // never throws in practice: a failed shrink keeps the array
    }
}

void TKelStrings::Replace(std::vector<std::string>&& items) noexcept {
    items_.swap(items);
    Trim();
    items.clear();
}

void TKelStrings::Put(std::int32_t index, std::string line) {
    if (index < 0 || index >= Count()) {
        RaiseIndexError();
    }
    items_[static_cast<std::size_t>(index)] = std::move(line);
}

std::int32_t TKelStrings::Add(std::string line) {
    GrowIfFull();
    const std::int32_t index = Count();
    items_.push_back(std::move(line));
    return index;
}

void TKelStrings::Insert(std::int32_t index, std::string line) {
    if (index < 0 || index > Count()) {
        RaiseIndexError();
    }
    GrowIfFull();
    items_.insert(items_.begin() + index, std::move(line));
}

void TKelStrings::Delete(std::int32_t index) {
    if (index < 0 || index >= Count()) {
        RaiseIndexError();
    }
    items_.erase(items_.begin() + index);
}

void TKelStrings::Clear() noexcept {
    if (capacity_ > 0) {
        std::vector<std::string>().swap(items_);
        capacity_ = 0;
    }
}

void TKelStrings::SetCount(std::int32_t count) {
    if (count < 0 || count > kMaxListSize) {
        RaiseIndexError();
    }
    if (count > capacity_) {
        SetCapacity(count);
    }
    items_.resize(static_cast<std::size_t>(count)); // within the reserved storage
}

void TKelStrings::SetCapacity(std::int32_t capacity) {
    if (capacity > kMaxListSize) {
        RaiseIndexError();
    }
    if (capacity == capacity_) {
        return;
    }
    if (capacity < Count()) {
        RaiseIndexError();
    }
    const auto slots = static_cast<std::size_t>(capacity);
    if (slots > items_.capacity()) {
        items_.reserve(slots);
    } else if (slots < items_.capacity()) {
        // Reallocate to exactly the slots asked for; moving the strings
        // cannot fail once the new array exists.
        std::vector<std::string> smaller;
        smaller.reserve(slots);
        std::move(items_.begin(), items_.end(), std::back_inserter(smaller));
        items_.swap(smaller);
    }
    capacity_ = capacity;
}

void TKelStrings::AddStrings(std::span<const std::string> lines) {
    if (lines.size() > static_cast<std::size_t>(kMaxListSize - Count())) {
        RaiseIndexError();
    }
    const std::less<const std::string*> before;
    if (!lines.empty() && !before(lines.data(), items_.data()) &&
        before(lines.data(), items_.data() + items_.size())) {
        // The list's own lines: copy them before the storage may move.
        const std::vector<std::string> copy(lines.begin(), lines.end());
        AddStrings(copy);
        return;
    }
    const std::size_t oldCount = items_.size();
    const std::int32_t oldCapacity = capacity_;
    ReserveStorage(oldCount + lines.size());
    try {
        items_.insert(items_.end(), lines.begin(), lines.end());
    } catch (...) {
        items_.resize(oldCount);
        capacity_ = oldCapacity;
        throw;
    }
    Trim(); // exactly the lines added were reserved
}

void TKelStrings::Assign(std::span<const std::string> lines) {
    if (lines.size() > static_cast<std::size_t>(kMaxListSize)) {
        RaiseIndexError();
    }
    std::vector<std::string> fresh(lines.begin(), lines.end());
    Replace(std::move(fresh));
}

void TKelStrings::InsertText(std::int32_t& index, std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (index < 0 || index > Count()) {
        RaiseIndexError();
    }
    // Cut after each 2-byte terminator: a CR or NUL and the byte behind it.
    std::vector<std::string> pieces;
    pieces.reserve(text.size() / 28 + 1);
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t start = 0;
    while (start < size) {
        std::size_t pos = start;
        while (pos < size && data[pos] != '\r' && data[pos] != '\0') {
            ++pos;
        }
        const std::size_t end = pos < size ? std::min(pos + 2, size) : size;
        pieces.emplace_back(data + start, end - start);
        start = end;
    }
    if (pieces.size() > static_cast<std::size_t>(kMaxListSize - Count())) {
        RaiseIndexError();
    }
    ReserveStorage(items_.size() + pieces.size());
    items_.insert(items_.begin() + index, std::make_move_iterator(pieces.begin()),
                  std::make_move_iterator(pieces.end()));
    index += static_cast<std::int32_t>(pieces.size()) - 1;
    Trim();
}

std::int32_t TKelStrings::IndexOf(std::string_view line) const {
    const auto found = std::find(items_.begin(), items_.end(), line);
    return found == items_.end() ? -1 : static_cast<std::int32_t>(found - items_.begin());
}

} // namespace qorvex
