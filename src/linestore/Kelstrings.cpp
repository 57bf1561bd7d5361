#include "linestore/Kelstrings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace qorvex {

namespace {

// Rows per block: a block is split when it would pass kBlockMax, bulk
// operations fill blocks to kBlockFill, and a block that shrinks below
// kBlockMerge joins a neighbour when both fit into kBlockFill.
constexpr std::size_t kBlockMax = 512;
constexpr std::size_t kBlockFill = 256;
constexpr std::size_t kBlockMerge = 64;

std::uint8_t BreakFlag(const std::string& row) noexcept {
    return row.size() >= 2 && row[row.size() - 2] == '\r' ? 1 : 0;
}

std::size_t LowBit(std::size_t i) noexcept {
    return i & (~i + 1);
}

} // namespace

// "インデックスがリストの範囲を超えています" in CP932.
EListError::EListError()
    : std::out_of_range("\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4e\x83\x58\x82\xaa\x83\x8a"
                        "\x83\x58\x83\x67\x82\xcc\x94\xcd\x88\xcd\x82\xf0\x92\xb4\x82\xa6"
                        "\x82\xc4\x82\xa2\x82\xdc\x82\xb7") {}

TKelStrings::TKelStrings(const TKelStrings& other)
    : blocks_(other.blocks_), count_(other.count_), breakTotal_(other.breakTotal_),
      capacity_(other.capacity_) {}

TKelStrings::TKelStrings(TKelStrings&& other) noexcept
    : blocks_(std::move(other.blocks_)), count_(std::exchange(other.count_, 0)),
      breakTotal_(std::exchange(other.breakTotal_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {
    other.blocks_.clear();
    other.indexStale_ = true;
    other.lastBlock_ = 0;
    other.lastStart_ = 0;
}

void TKelStrings::Block::MoveTailTo(std::size_t offset, Block& tail) {
    const auto at = static_cast<std::ptrdiff_t>(offset);
    tail.rows.assign(std::make_move_iterator(rows.begin() + at),
                     std::make_move_iterator(rows.end()));
    tail.breaks.assign(breaks.begin() + at, breaks.end());
    tail.breakCount =
        static_cast<std::int32_t>(std::count(tail.breaks.begin(), tail.breaks.end(), 1));
    rows.erase(rows.begin() + at, rows.end());
    breaks.erase(breaks.begin() + at, breaks.end());
    breakCount -= tail.breakCount;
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
        blocks_ = std::move(other.blocks_);
        count_ = std::exchange(other.count_, 0);
        breakTotal_ = std::exchange(other.breakTotal_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        other.blocks_ = {};
        other.indexStale_ = true;
        other.lastBlock_ = 0;
        other.lastStart_ = 0;
        indexStale_ = true;
        lastBlock_ = 0;
        lastStart_ = 0;
    }
    return *this;
}

TKelStrings::~TKelStrings() {
    Clear();
}

void TKelStrings::RaiseIndexError() const {
    throw EListError();
}

// ---- block index ----

void TKelStrings::RebuildIndex() const {
    const std::size_t n = blocks_.size();
    rowTree_.assign(n + 1, 0);
    breakTree_.assign(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        rowTree_[i] += static_cast<std::int32_t>(blocks_[i - 1].rows.size());
        breakTree_[i] += blocks_[i - 1].breakCount;
        const std::size_t up = i + LowBit(i);
        if (up <= n) {
            rowTree_[up] += rowTree_[i];
            breakTree_[up] += breakTree_[i];
        }
    }
    indexStale_ = false;
}

void TKelStrings::BlockChanged(std::size_t block, std::int32_t rowDelta, std::int32_t breakDelta) {
    count_ += rowDelta;
    breakTotal_ += breakDelta;
    if (indexStale_) {
        return;
    }
    const std::size_t n = blocks_.size();
    for (std::size_t i = block + 1; i <= n; i += LowBit(i)) {
        rowTree_[i] += rowDelta;
        breakTree_[i] += breakDelta;
    }
}

std::int32_t TKelStrings::SumBeforeBlock(const std::vector<std::int32_t>& tree,
                                         std::size_t block) const {
    if (indexStale_) {
        RebuildIndex();
    }
    std::int32_t sum = 0;
    for (std::size_t i = block; i > 0; i -= LowBit(i)) {
        sum += tree[i];
    }
    return sum;
}

std::size_t TKelStrings::BlocksBelow(const std::vector<std::int32_t>& tree,
                                     std::int32_t& limit) const {
    if (indexStale_) {
        RebuildIndex();
    }
    const std::size_t n = blocks_.size();
    std::size_t step = 1;
    while (step * 2 <= n) {
        step *= 2;
    }
    std::size_t pos = 0;
    for (; step > 0; step /= 2) {
        if (pos + step <= n && tree[pos + step] < limit) {
            pos += step;
            limit -= tree[pos];
        }
    }
    return pos;
}

TKelStrings::Where TKelStrings::Locate(std::int32_t index) const {
    // Walks in either direction stay on the block remembered last.
    if (lastBlock_ < blocks_.size()) {
        const auto size = static_cast<std::int32_t>(blocks_[lastBlock_].rows.size());
        if (index >= lastStart_ && index < lastStart_ + size) {
            return {lastBlock_, static_cast<std::size_t>(index - lastStart_)};
        }
        if (index >= lastStart_ + size && lastBlock_ + 1 < blocks_.size() &&
            index < lastStart_ + size +
                        static_cast<std::int32_t>(blocks_[lastBlock_ + 1].rows.size())) {
            ++lastBlock_;
            lastStart_ += size;
            return {lastBlock_, static_cast<std::size_t>(index - lastStart_)};
        }
        if (index < lastStart_ && lastBlock_ > 0 &&
            index >= lastStart_ - static_cast<std::int32_t>(blocks_[lastBlock_ - 1].rows.size())) {
            --lastBlock_;
            lastStart_ -= static_cast<std::int32_t>(blocks_[lastBlock_].rows.size());
            return {lastBlock_, static_cast<std::size_t>(index - lastStart_)};
        }
    }
    // The most blocks whose rows all lie before `index`.
    std::int32_t rest = index + 1;
    const std::size_t pos = BlocksBelow(rowTree_, rest);
    lastBlock_ = pos;
    lastStart_ = index + 1 - rest;
    return {pos, static_cast<std::size_t>(rest - 1)};
}

std::int32_t TKelStrings::LineBreaksBefore(std::int32_t row) const {
    if (row <= 0) {
        return 0;
    }
    if (row >= count_) {
        return breakTotal_;
    }
    const Where at = Locate(row);
    const Block& b = blocks_[at.block];
    const auto inBlock =
        std::count(b.breaks.begin(), b.breaks.begin() + static_cast<std::ptrdiff_t>(at.offset), 1);
    return SumBeforeBlock(breakTree_, at.block) + static_cast<std::int32_t>(inBlock);
}

std::int32_t TKelStrings::RowAfterLineBreak(std::int32_t n) const {
    if (n <= 0) {
        return 0;
    }
    if (n > breakTotal_) {
        return count_;
    }
    // The most blocks holding fewer than n breaks together.
    std::int32_t rest = n;
    const std::size_t pos = BlocksBelow(breakTree_, rest);
    const Block& b = blocks_[pos];
    std::size_t i = 0;
    for (; i < b.breaks.size(); ++i) {
        rest -= b.breaks[i];
        if (rest == 0) {
            break;
        }
    }
    const std::int32_t start = SumBeforeBlock(rowTree_, pos);
    lastBlock_ = pos;
    lastStart_ = start;
    return start + static_cast<std::int32_t>(i) + 1;
}

// ---- single-row edits ----

std::int32_t TKelStrings::NextCapacity() const {
    if (count_ != capacity_) {
        return capacity_;
    }
    if (capacity_ >= kMaxListSize) {
        RaiseIndexError();
    }
    // 32 slots while the list is small, then about 0.8 % of its size.
    const std::int32_t delta = std::max(count_ / 128, 32);
    return std::min(capacity_, kMaxListSize - delta) + delta;
}

TKelStrings::Where TKelStrings::PrepareInsert(std::int32_t index) {
    if (blocks_.empty()) {
        Block first;
        first.rows.reserve(16);
        first.breaks.reserve(16);
        blocks_.push_back(std::move(first));
        indexStale_ = true;
        lastBlock_ = 0;
        lastStart_ = 0;
        return {0, 0};
    }
    Where at{};
    if (index == count_) {
        at = {blocks_.size() - 1, blocks_.back().rows.size()};
        lastBlock_ = at.block;
        lastStart_ = count_ - static_cast<std::int32_t>(at.offset);
    } else {
        at = Locate(index);
    }
    if (blocks_[at.block].rows.size() >= kBlockMax) {
        const std::size_t half = SplitBlock(at.block);
        if (at.offset > half) {
            lastStart_ += static_cast<std::int32_t>(half);
            ++at.block;
            at.offset -= half;
            lastBlock_ = at.block;
        }
    }
    Block& target = blocks_[at.block];
    if (target.rows.size() == target.rows.capacity()) {
        const std::size_t grown =
            std::min(kBlockMax, std::max<std::size_t>(16, target.rows.size() * 3 / 2));
        target.rows.reserve(grown);
    }
    target.breaks.reserve(target.rows.capacity());
    return at;
}

std::size_t TKelStrings::SplitBlock(std::size_t block) {
    blocks_.reserve(blocks_.size() + 1);
    Block& full = blocks_[block];
    const std::size_t half = full.rows.size() / 2;
    Block tail;
    tail.rows.reserve(kBlockMax / 2 + kBlockMax / 4);
    tail.breaks.reserve(kBlockMax / 2 + kBlockMax / 4);
    // Nothing below allocates.
    full.MoveTailTo(half, tail);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(tail));
    indexStale_ = true;
    return half;
}

void TKelStrings::Tidy(std::size_t block) noexcept {
    if (block >= blocks_.size()) {
        return;
    }
    if (blocks_[block].rows.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
        indexStale_ = true;
        lastBlock_ = 0;
        lastStart_ = 0;
        return;
    }
    if (blocks_[block].rows.size() >= kBlockMerge) {
        return;
    }
    // Join a small block with a neighbour so that deletions do not leave a
    // long tail of tiny blocks.
    std::size_t into = block;
    if (block + 1 < blocks_.size() &&
        blocks_[block].rows.size() + blocks_[block + 1].rows.size() <= kBlockFill) {
        into = block;
    } else if (block > 0 &&
               blocks_[block - 1].rows.size() + blocks_[block].rows.size() <= kBlockFill) {
        into = block - 1;
    } else {
        return;
    }
    Block& a = blocks_[into];
    Block& b = blocks_[into + 1];
    try {
        a.rows.reserve(a.rows.size() + b.rows.size());
        a.breaks.reserve(a.rows.capacity());
    } catch (...) {
        return; // a merge is only tidying; the list is correct without it
    }
    a.rows.insert(a.rows.end(), std::make_move_iterator(b.rows.begin()),
                  std::make_move_iterator(b.rows.end()));
    a.breaks.insert(a.breaks.end(), b.breaks.begin(), b.breaks.end());
    a.breakCount += b.breakCount;
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(into) + 1);
    indexStale_ = true;
    lastBlock_ = 0;
    lastStart_ = 0;
}

void TKelStrings::Trim() noexcept {
    capacity_ = count_;
}

void TKelStrings::Put(std::int32_t index, std::string line) {
    if (index < 0 || index >= count_) {
        RaiseIndexError();
    }
    const Where at = Locate(index);
    Block& b = blocks_[at.block];
    const std::uint8_t flag = BreakFlag(line);
    const std::int32_t delta = flag - b.breaks[at.offset];
    b.rows[at.offset] = std::move(line);
    b.breaks[at.offset] = flag;
    b.breakCount += delta;
    BlockChanged(at.block, 0, delta);
}

std::int32_t TKelStrings::Add(std::string line) {
    const std::int32_t index = count_;
    Insert(index, std::move(line));
    return index;
}

void TKelStrings::Insert(std::int32_t index, std::string line) {
    if (index < 0 || index > count_) {
        RaiseIndexError();
    }
    const std::int32_t capacity = NextCapacity();
    const Where at = PrepareInsert(index);
    // Nothing below allocates: the block has room.
    Block& b = blocks_[at.block];
    const std::uint8_t flag = BreakFlag(line);
    const auto offset = static_cast<std::ptrdiff_t>(at.offset);
    b.rows.insert(b.rows.begin() + offset, std::move(line));
    b.breaks.insert(b.breaks.begin() + offset, flag);
    b.breakCount += flag;
    BlockChanged(at.block, 1, flag);
    capacity_ = capacity;
}

void TKelStrings::Delete(std::int32_t index) {
    if (index < 0 || index >= count_) {
        RaiseIndexError();
    }
    const Where at = Locate(index);
    Block& b = blocks_[at.block];
    const auto offset = static_cast<std::ptrdiff_t>(at.offset);
    const std::int32_t flag = b.breaks[at.offset];
    b.rows.erase(b.rows.begin() + offset);
    b.breaks.erase(b.breaks.begin() + offset);
    b.breakCount -= flag;
    BlockChanged(at.block, -1, -flag);
    Tidy(at.block);
}

void TKelStrings::Clear() noexcept {
    if (capacity_ > 0) {
        std::vector<Block>().swap(blocks_);
        count_ = 0;
        breakTotal_ = 0;
        capacity_ = 0;
        indexStale_ = true;
        lastBlock_ = 0;
        lastStart_ = 0;
    }
}

// ---- row ranges ----

std::vector<TKelStrings::Block> TKelStrings::MakeBlocks(std::vector<std::string>&& lines) {
    std::vector<Block> blocks;
    blocks.reserve((lines.size() + kBlockFill - 1) / kBlockFill);
    for (std::size_t at = 0; at < lines.size(); at += kBlockFill) {
        const std::size_t n = std::min(kBlockFill, lines.size() - at);
        Block b;
        b.rows.reserve(n);
        b.breaks.reserve(n);
        for (std::size_t i = at; i < at + n; ++i) {
            const std::uint8_t flag = BreakFlag(lines[i]);
            b.rows.push_back(std::move(lines[i]));
            b.breaks.push_back(flag);
            b.breakCount += flag;
        }
        blocks.push_back(std::move(b));
    }
    return blocks;
}

void TKelStrings::InsertRows(std::int32_t index, std::vector<std::string>&& lines) {
    if (index < 0 || index > count_) {
        RaiseIndexError();
    }
    if (lines.empty()) {
        return;
    }
    if (lines.size() > static_cast<std::size_t>(kMaxListSize - count_)) {
        RaiseIndexError();
    }
    const auto added = static_cast<std::int32_t>(lines.size());
    if (!blocks_.empty()) {
        const Where at =
            index == count_ ? Where{blocks_.size() - 1, blocks_.back().rows.size()} : Locate(index);
        Block& b = blocks_[at.block];
        if (b.rows.size() + lines.size() <= kBlockMax) {
            // A few rows: they go into their block.
            b.rows.reserve(b.rows.size() + lines.size());
            b.breaks.reserve(b.rows.capacity());
            const auto offset = static_cast<std::ptrdiff_t>(at.offset);
            std::int32_t breaks = 0;
            std::vector<std::uint8_t> flags;
            flags.reserve(lines.size());
            for (const std::string& line : lines) {
                flags.push_back(BreakFlag(line));
                breaks += flags.back();
            }
            b.rows.insert(b.rows.begin() + offset, std::make_move_iterator(lines.begin()),
                          std::make_move_iterator(lines.end()));
            b.breaks.insert(b.breaks.begin() + offset, flags.begin(), flags.end());
            b.breakCount += breaks;
            lastBlock_ = at.block;
            lastStart_ = index - static_cast<std::int32_t>(at.offset);
            BlockChanged(at.block, added, breaks);
            capacity_ = std::max(capacity_, count_);
            return;
        }
    }
    // Many rows: they become blocks of their own, between the two halves of
    // the block they go into.
    std::vector<Block> fresh = MakeBlocks(std::move(lines));
    std::int32_t breaks = 0;
    for (const Block& b : fresh) {
        breaks += b.breakCount;
    }
    Where at{blocks_.size(), 0};
    if (!blocks_.empty()) {
        at =
            index == count_ ? Where{blocks_.size() - 1, blocks_.back().rows.size()} : Locate(index);
    }
    Block tail;
    if (at.block < blocks_.size() && at.offset > 0 && at.offset < blocks_[at.block].rows.size()) {
        const std::size_t n = blocks_[at.block].rows.size() - at.offset;
        tail.rows.reserve(n);
        tail.breaks.reserve(n);
    }
    blocks_.reserve(blocks_.size() + fresh.size() + 1);
    // Nothing below allocates.
    std::size_t pos = at.block;
    if (at.block < blocks_.size() && at.offset > 0) {
        Block& b = blocks_[at.block];
        if (at.offset < b.rows.size())
            b.MoveTailTo(at.offset, tail);
        pos = at.block + 1;
    }
    const auto p = static_cast<std::ptrdiff_t>(pos);
    blocks_.insert(blocks_.begin() + p, std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    if (!tail.rows.empty()) {
        blocks_.insert(blocks_.begin() + p + static_cast<std::ptrdiff_t>(fresh.size()),
                       std::move(tail));
    }
    count_ += added;
    breakTotal_ += breaks;
    capacity_ = std::max(capacity_, count_);
    indexStale_ = true;
    lastBlock_ = 0;
    lastStart_ = 0;
}

void TKelStrings::DeleteRows(std::int32_t index, std::int32_t n) {
    if (index < 0 || n < 0 || n > count_ - index) {
        RaiseIndexError();
    }
    if (n == 0) {
        return;
    }
    const Where at = Locate(index);
    std::size_t b = at.block;
    auto rest = static_cast<std::size_t>(n);
    {
        Block& first = blocks_[b];
        const std::size_t m = std::min(rest, first.rows.size() - at.offset);
        if (m < first.rows.size()) {
            const auto from = static_cast<std::ptrdiff_t>(at.offset);
            const auto to = from + static_cast<std::ptrdiff_t>(m);
            const auto gone = static_cast<std::int32_t>(
                std::count(first.breaks.begin() + from, first.breaks.begin() + to, 1));
            first.rows.erase(first.rows.begin() + from, first.rows.begin() + to);
            first.breaks.erase(first.breaks.begin() + from, first.breaks.begin() + to);
            first.breakCount -= gone;
            BlockChanged(b, -static_cast<std::int32_t>(m), -gone);
            rest -= m;
            if (rest == 0) {
                Tidy(b);
                return;
            }
            ++b;
        }
    }
    // Whole blocks go at once; then the front of the block after them.
    std::size_t e = b;
    while (e < blocks_.size() && rest >= blocks_[e].rows.size()) {
        rest -= blocks_[e].rows.size();
        count_ -= static_cast<std::int32_t>(blocks_[e].rows.size());
        breakTotal_ -= blocks_[e].breakCount;
        ++e;
    }
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b),
                  blocks_.begin() + static_cast<std::ptrdiff_t>(e));
    if (rest > 0) {
        Block& last = blocks_[b];
        const auto to = static_cast<std::ptrdiff_t>(rest);
        const auto gone =
            static_cast<std::int32_t>(std::count(last.breaks.begin(), last.breaks.begin() + to, 1));
        last.rows.erase(last.rows.begin(), last.rows.begin() + to);
        last.breaks.erase(last.breaks.begin(), last.breaks.begin() + to);
        last.breakCount -= gone;
        count_ -= static_cast<std::int32_t>(rest);
        breakTotal_ -= gone;
    }
    indexStale_ = true;
    lastBlock_ = 0;
    lastStart_ = 0;
    Tidy(b);
}

// ---- sizes and bulk ----

void TKelStrings::SetCount(std::int32_t count) {
    if (count < 0 || count > kMaxListSize) {
        RaiseIndexError();
    }
    if (count > count_) {
        InsertRows(count_, std::vector<std::string>(static_cast<std::size_t>(count - count_)));
    } else if (count < count_) {
        DeleteRows(count, count_ - count);
    }
    if (count > capacity_) {
        capacity_ = count;
    }
}

void TKelStrings::SetCapacity(std::int32_t capacity) {
    if (capacity > kMaxListSize) {
        RaiseIndexError();
    }
    if (capacity == capacity_) {
        return;
    }
    if (capacity < count_) {
        RaiseIndexError();
    }
    // Room in the block table for the slots asked for.
    blocks_.reserve(static_cast<std::size_t>(capacity) / kBlockFill + 1);
    capacity_ = capacity;
}

void TKelStrings::Replace(std::vector<std::string>&& items) {
    std::vector<Block> fresh = MakeBlocks(std::move(items));
    std::int32_t breaks = 0;
    std::size_t rows = 0;
    for (const Block& b : fresh) {
        breaks += b.breakCount;
        rows += b.rows.size();
    }
    blocks_.swap(fresh);
    count_ = static_cast<std::int32_t>(rows);
    breakTotal_ = breaks;
    indexStale_ = true;
    lastBlock_ = 0;
    lastStart_ = 0;
    Trim();
}

void TKelStrings::AddStrings(std::span<const std::string> lines) {
    if (lines.size() > static_cast<std::size_t>(kMaxListSize - count_)) {
        RaiseIndexError();
    }
    InsertRows(count_, std::vector<std::string>(lines.begin(), lines.end()));
    Trim(); // exactly the lines added were reserved
}

void TKelStrings::AddStrings(const Rows& lines) {
    const std::vector<std::string> copy(lines.begin(), lines.end());
    AddStrings(copy);
}

void TKelStrings::Assign(std::span<const std::string> lines) {
    if (lines.size() > static_cast<std::size_t>(kMaxListSize)) {
        RaiseIndexError();
    }
    Replace(std::vector<std::string>(lines.begin(), lines.end()));
}

void TKelStrings::Assign(const Rows& lines) {
    Replace(std::vector<std::string>(lines.begin(), lines.end()));
}

void TKelStrings::Assign(std::vector<std::string>&& lines) {
    if (lines.size() > static_cast<std::size_t>(kMaxListSize)) {
        RaiseIndexError();
    }
    Replace(std::move(lines));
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
    const auto n = static_cast<std::int32_t>(pieces.size());
    InsertRows(index, std::move(pieces));
    index += n - 1;
    Trim();
}

std::int32_t TKelStrings::IndexOf(std::string_view line) const {
    std::int32_t start = 0;
    for (const Block& b : blocks_) {
        const auto found = std::find(b.rows.begin(), b.rows.end(), line);
        if (found != b.rows.end()) {
            return start + static_cast<std::int32_t>(found - b.rows.begin());
        }
        start += static_cast<std::int32_t>(b.rows.size());
    }
    return -1;
}

} // namespace qorvex
