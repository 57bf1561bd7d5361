#include "linestore/Kelstrings.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <iterator>
#include <new>
#include <stdexcept>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qorvex {

namespace {

// Rows per block: a block is split when it would pass kBlockMax rows or
// kBlockMaxBytes bytes, bulk operations fill blocks to kBlockFill rows or
// kBlockFillBytes bytes, and a block that shrinks below kBlockMerge rows
// joins a neighbour when both fit into a filled block.
constexpr std::size_t kBlockMax = 512;
constexpr std::size_t kBlockFill = 256;
constexpr std::size_t kBlockMerge = 64;
constexpr std::size_t kBlockMaxBytes = 64 * 1024;
constexpr std::size_t kBlockFillBytes = 16 * 1024;
// Rows copied a block at a time may pass kBlockFill a little, so that the
// block's bytes, sized for kBlockFill rows of the length seen so far, fill
// up first and no room is left unused.
constexpr std::size_t kBlockBulkRows = kBlockFill + kBlockFill / 8;

// Row ends found in a text by FindRowEnds.
struct RowEnds {
    std::size_t found = 0;
    bool stray = false; // stopped at a CR or LF that is not part of a CR LF
};

// Writes `base` plus the offset after each LF in `text` to `ends`, at most
// `most` of them. It stops before the first 16 bytes that hold a CR not
// followed by LF or an LF not following a CR; a CR as the very last byte
// counts as followed.
RowEnds FindRowEnds(std::string_view text, std::size_t base, std::uint32_t* ends,
                    std::size_t most) noexcept {
    const char* const p = text.data();
    const std::size_t n = text.size();
    RowEnds out;
    std::size_t i = 0;
    bool crBefore = false;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    unsigned carry = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        if (hits != (((crs << 1) | carry) & 0xFFFFu)) {
            out.stray = true;
            return out;
        }
        carry = crs >> 15;
        for (; hits != 0; hits &= hits - 1) {
            ends[out.found] = static_cast<std::uint32_t>(base + i + std::countr_zero(hits) + 1);
            if (++out.found == most) {
                return out;
            }
        }
    }
    crBefore = carry != 0;
#endif
    for (; i < n; ++i) {
        if ((p[i] == '\n') != crBefore) {
            out.stray = true;
            return out;
        }
        crBefore = p[i] == '\r';
        if (p[i] == '\n') {
            ends[out.found] = static_cast<std::uint32_t>(base + i + 1);
            if (++out.found == most) {
                return out;
            }
        }
    }
    return out;
}

std::size_t LowBit(std::size_t i) noexcept {
    return i & (~i + 1);
}

// The lines of a range copied into a batch sized for their bytes; the range
// may be the list's own rows.
template <class Range> TKelStrings::RowBatch BatchOf(const Range& lines) {
    std::size_t bytes = 0;
    for (const std::string_view line : lines) {
        bytes += line.size();
    }
    TKelStrings::RowBatch batch(bytes);
    for (const std::string_view line : lines) {
        batch.AddRow(line);
    }
    return batch;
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
    other.ForgetLocation();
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
        other.ForgetLocation();
        indexStale_ = true;
        ForgetLocation();
    }
    return *this;
}

TKelStrings::~TKelStrings() {
    Clear();
}

void TKelStrings::RaiseIndexError() const {
    throw EListError();
}

// ---- one block ----

std::int32_t TKelStrings::Block::BreaksIn(std::size_t from, std::size_t to) const noexcept {
    std::int32_t n = 0;
    for (std::size_t i = from; i < to; ++i) {
        n += EndsHard(Row(i)) ? 1 : 0;
    }
    return n;
}

void TKelStrings::Block::ShiftEnds(std::size_t from, std::size_t added,
                                   std::size_t removed) noexcept {
    for (std::size_t i = from; i < ends.size(); ++i) {
        ends[i] = static_cast<std::uint32_t>(ends[i] + added - removed);
    }
}

void TKelStrings::Block::ReserveRows(std::size_t n) {
    const std::size_t need = ends.size() + n;
    if (need > ends.capacity()) {
        ends.reserve(std::max({need, ends.capacity() * 3 / 2, std::size_t{16}}));
    }
}

void TKelStrings::Block::ReserveBytes(std::size_t size, std::size_t spare) {
    if (size > kMaxBytes) {
        throw std::bad_alloc();
    }
    if (size > bytes.capacity()) {
        bytes.reserve(size + size / 8 * spare + 16);
    }
}

void TKelStrings::Block::ReplaceRow(std::size_t i, std::string_view row) {
    const std::less<const char*> before;
    if (!bytes.empty() && !before(row.data(), bytes.data()) &&
        before(row.data(), bytes.data() + bytes.size())) {
        // A row of this block: copied before the bytes move.
        const std::string copy(row);
        ReplaceRow(i, copy);
        return;
    }
    const std::size_t start = Start(i);
    const std::size_t old = ends[i] - start;
    const bool wasBreak = EndsHard(Row(i));
    const bool isBreak = EndsHard(row);
    ReserveBytes(bytes.size() - old + row.size(), 1);
    // Nothing below allocates.
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(start);
    if (row.size() > old) {
        bytes.insert(at + static_cast<std::ptrdiff_t>(old), row.size() - old, '\0');
    } else {
        bytes.erase(at + static_cast<std::ptrdiff_t>(row.size()),
                    at + static_cast<std::ptrdiff_t>(old));
    }
    std::copy(row.begin(), row.end(), bytes.begin() + static_cast<std::ptrdiff_t>(start));
    ShiftEnds(i, row.size(), old);
    breakCount += (isBreak ? 1 : 0) - (wasBreak ? 1 : 0);
}

void TKelStrings::Block::InsertRows(std::size_t i, const Block& rows) {
    ReserveRows(rows.Count());
    ReserveBytes(bytes.size() + rows.bytes.size(), 1);
    // Nothing below allocates.
    const std::size_t at = Start(i);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), rows.bytes.begin(),
                 rows.bytes.end());
    ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(i), rows.ends.begin(), rows.ends.end());
    for (std::size_t k = i; k < i + rows.Count(); ++k) {
        ends[k] += static_cast<std::uint32_t>(at);
    }
    ShiftEnds(i + rows.Count(), rows.bytes.size(), 0);
    breakCount += rows.breakCount;
}

void TKelStrings::Block::EraseRows(std::size_t from, std::size_t to) noexcept {
    const std::size_t start = Start(from);
    const std::size_t end = Start(to);
    breakCount -= BreaksIn(from, to);
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                bytes.begin() + static_cast<std::ptrdiff_t>(end));
    ends.erase(ends.begin() + static_cast<std::ptrdiff_t>(from),
               ends.begin() + static_cast<std::ptrdiff_t>(to));
    ShiftEnds(from, 0, end - start);
}

void TKelStrings::Block::MoveTailTo(std::size_t offset, Block& tail) {
    const std::size_t from = Start(offset);
    tail.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
    tail.ends.assign(ends.begin() + static_cast<std::ptrdiff_t>(offset), ends.end());
    // Nothing below allocates.
    for (std::uint32_t& end : tail.ends) {
        end -= static_cast<std::uint32_t>(from);
    }
    tail.breakCount = tail.BreaksIn(0, tail.Count());
    bytes.resize(from);
    ends.resize(offset);
    breakCount -= tail.breakCount;
}

// ---- block index ----

void TKelStrings::ForgetLocation() const noexcept {
    lastBlock_ = 0;
    lastStart_ = 0;
}

void TKelStrings::RebuildIndex() const {
    const std::size_t n = blocks_.size();
    rowTree_.assign(n + 1, 0);
    breakTree_.assign(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        rowTree_[i] += static_cast<std::int32_t>(blocks_[i - 1].Count());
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
        const auto size = static_cast<std::int32_t>(blocks_[lastBlock_].Count());
        if (index >= lastStart_ && index < lastStart_ + size) {
            return {lastBlock_, static_cast<std::size_t>(index - lastStart_)};
        }
        if (index >= lastStart_ + size && lastBlock_ + 1 < blocks_.size() &&
            index <
                lastStart_ + size + static_cast<std::int32_t>(blocks_[lastBlock_ + 1].Count())) {
            ++lastBlock_;
            lastStart_ += size;
            return {lastBlock_, static_cast<std::size_t>(index - lastStart_)};
        }
        if (index < lastStart_ && lastBlock_ > 0 &&
            index >= lastStart_ - static_cast<std::int32_t>(blocks_[lastBlock_ - 1].Count())) {
            --lastBlock_;
            lastStart_ -= static_cast<std::int32_t>(blocks_[lastBlock_].Count());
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

TKelStrings::Chunk TKelStrings::ChunkOfRow(std::int32_t index) const {
    if (index < 0 || index >= count_) {
        RaiseIndexError();
    }
    const Where at = Locate(index);
    const Block& b = blocks_[at.block];
    return {std::string_view(b.bytes.data(), b.ends.back()),
            index - static_cast<std::int32_t>(at.offset), std::span<const std::uint32_t>(b.ends)};
}

TKelStrings::Where TKelStrings::InsertionPoint(std::int32_t index) const {
    if (index == count_) {
        lastBlock_ = blocks_.size() - 1;
        lastStart_ = count_ - static_cast<std::int32_t>(blocks_.back().Count());
        return {blocks_.size() - 1, blocks_.back().Count()};
    }
    return Locate(index);
}

std::int32_t TKelStrings::LineBreaksBefore(std::int32_t row) const {
    if (row <= 0) {
        return 0;
    }
    if (row >= count_) {
        return breakTotal_;
    }
    const Where at = Locate(row);
    return SumBeforeBlock(breakTree_, at.block) + blocks_[at.block].BreaksIn(0, at.offset);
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
    for (; i < b.Count(); ++i) {
        rest -= EndsHard(b.Row(i)) ? 1 : 0;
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

TKelStrings::Where TKelStrings::PrepareInsert(std::int32_t index, std::size_t bytes) {
    if (blocks_.empty()) {
        Block first;
        first.ReserveRows(1);
        first.bytes.reserve(bytes);
        blocks_.push_back(std::move(first));
        indexStale_ = true;
        ForgetLocation();
        return {0, 0};
    }
    Where at = InsertionPoint(index);
    const Block& b = blocks_[at.block];
    if (b.Count() >= kBlockMax || (b.Count() >= 2 && b.bytes.size() + bytes > kBlockMaxBytes)) {
        const std::size_t half = SplitBlock(at.block);
        if (at.offset > half) {
            lastStart_ += static_cast<std::int32_t>(half);
            ++at.block;
            at.offset -= half;
            lastBlock_ = at.block;
        }
    }
    return at;
}

std::size_t TKelStrings::SplitBlock(std::size_t block) {
    if (blocks_.size() == blocks_.capacity()) {
        blocks_.reserve(blocks_.size() + blocks_.size() / 2 + 1);
    }
    Block& full = blocks_[block];
    const std::size_t half = full.Count() / 2;
    Block tail;
    tail.ends.reserve(kBlockMax / 2 + kBlockMax / 4);
    full.MoveTailTo(half, tail);
    // Nothing below allocates.
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(tail));
    indexStale_ = true;
    return half;
}

void TKelStrings::Tidy(std::size_t block) noexcept {
    if (block >= blocks_.size()) {
        return;
    }
    if (blocks_[block].Count() == 0) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
        indexStale_ = true;
        ForgetLocation();
        return;
    }
    if (blocks_[block].Count() >= kBlockMerge) {
        return;
    }
    // Join a small block with a neighbour so that deletions do not leave a
    // long tail of tiny blocks.
    const auto fits = [&](std::size_t a) {
        return blocks_[a].Count() + blocks_[a + 1].Count() <= kBlockFill &&
               blocks_[a].bytes.size() + blocks_[a + 1].bytes.size() <= kBlockMaxBytes;
    };
    std::size_t into = block;
    if (block + 1 < blocks_.size() && fits(block)) {
        into = block;
    } else if (block > 0 && fits(block - 1)) {
        into = block - 1;
    } else {
        return;
    }
    try {
        blocks_[into].AppendRows(blocks_[into + 1]);
    } catch (...) {
        return; // a merge is only tidying; the list is correct without it
    }
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(into) + 1);
    indexStale_ = true;
    ForgetLocation();
}

void TKelStrings::Trim() noexcept {
    capacity_ = count_;
}

void TKelStrings::Put(std::int32_t index, std::string_view line) {
    if (index < 0 || index >= count_) {
        RaiseIndexError();
    }
    const Where at = Locate(index);
    Block& b = blocks_[at.block];
    const std::int32_t before = b.breakCount;
    b.ReplaceRow(at.offset, line);
    BlockChanged(at.block, 0, b.breakCount - before);
}

std::int32_t TKelStrings::Add(std::string_view line) {
    const std::int32_t index = count_;
    Insert(index, line);
    return index;
}

void TKelStrings::Insert(std::int32_t index, std::string_view line) {
    if (index < 0 || index > count_) {
        RaiseIndexError();
    }
    const std::int32_t capacity = NextCapacity();
    // A row of this list may move while the block makes room: take the
    // bytes over first.
    Block row;
    row.ReserveBytes(line.size(), 0);
    row.bytes.assign(line.begin(), line.end());
    row.ends.push_back(static_cast<std::uint32_t>(row.bytes.size()));
    row.breakCount = EndsHard(line) ? 1 : 0;
    const Where at = PrepareInsert(index, line.size());
    blocks_[at.block].InsertRows(at.offset, row);
    BlockChanged(at.block, 1, row.breakCount);
    capacity_ = capacity;
}

void TKelStrings::Delete(std::int32_t index) {
    if (index < 0 || index >= count_) {
        RaiseIndexError();
    }
    const Where at = Locate(index);
    Block& b = blocks_[at.block];
    const std::int32_t before = b.breakCount;
    b.EraseRows(at.offset, at.offset + 1);
    BlockChanged(at.block, -1, b.breakCount - before);
    Tidy(at.block);
}

void TKelStrings::Clear() noexcept {
    if (capacity_ > 0) {
        std::vector<Block>().swap(blocks_);
        count_ = 0;
        breakTotal_ = 0;
        capacity_ = 0;
        indexStale_ = true;
        ForgetLocation();
    }
}

// ---- row batches ----

void TKelStrings::RowBatch::Close(Block& block) noexcept {
    // Leave little unused room behind; a failed shrink only wastes it.
    try {
        if (block.bytes.capacity() - block.bytes.size() > block.bytes.size() / 8 + 64) {
            block.bytes.shrink_to_fit();
        }
        if (block.ends.capacity() - block.ends.size() > block.ends.size() / 8 + 8) {
            block.ends.shrink_to_fit();
        }
    } catch (...) {
    }
}

void TKelStrings::RowBatch::StartBlock(std::size_t carry) {
    // `carry` bytes of an unfinished row move from the last block to the new one.
    const std::size_t left = expected_ > used_ ? expected_ - used_ : 0;
    std::size_t room = expected_ == 0 ? kBlockFillBytes : std::min(kBlockFillBytes, left);
    if (rows_ >= kBlockFill && !blocks_.empty()) {
        // A block closes at kBlockFill rows or when its bytes are full,
        // whichever comes first: sized for the rows seen so far, it is
        // full at about the same time on both counts and is closed without
        // being shrunk (which would copy it).
        const std::size_t seen = used_ + blocks_.back().bytes.size() - carry;
        const std::size_t average = seen / rows_ + 1;
        room = std::min(room, average * kBlockFill + average * kBlockFill / 64);
    }
    Block block;
    block.bytes.reserve(std::max(room, carry + 16));
    block.ends.reserve(std::min(kBlockFill, room / 16 + 4));
    if (carry > 0) {
        Block& last = blocks_.back();
        block.bytes.assign(last.bytes.end() - static_cast<std::ptrdiff_t>(carry), last.bytes.end());
    }
    if (blocks_.size() == blocks_.capacity()) {
        // Once a block is full, the expected size tells how many follow;
        // the table is then made once instead of doubled.
        std::size_t more = blocks_.size();
        if (!blocks_.empty() && expected_ > used_ && rows_ > 0) {
            const std::size_t perBlock =
                std::max<std::size_t>(used_ + blocks_.back().bytes.size(), 1) / blocks_.size();
            more = std::max(more,
                            (expected_ - used_) / std::max<std::size_t>(perBlock, 1) * 17 / 16 + 2);
        }
        blocks_.reserve(blocks_.size() + std::max<std::size_t>(16, more));
    }
    // Nothing below allocates.
    if (carry > 0) {
        Block& last = blocks_.back();
        last.bytes.resize(last.bytes.size() - carry);
    }
    if (!blocks_.empty()) {
        used_ += blocks_.back().bytes.size();
        Close(blocks_.back());
    }
    blocks_.push_back(std::move(block));
    full_ = false;
}

void TKelStrings::RowBatch::Append(std::string_view bytes) {
    if (full_) {
        StartBlock(0);
    }
    Block& b = blocks_.back();
    if (b.bytes.size() + bytes.size() > b.bytes.capacity() && b.Count() > 0 &&
        b.bytes.size() >= b.bytes.capacity() / 2) {
        // The row would overrun the block's allocation: it opens the next one.
        StartBlock(b.bytes.size() - b.ends.back());
    }
    Block& open = blocks_.back();
    open.ReserveBytes(open.bytes.size() + bytes.size(), 4);
    open.bytes.insert(open.bytes.end(), bytes.begin(), bytes.end());
}

void TKelStrings::RowBatch::EndRow() {
    if (full_) {
        StartBlock(0);
    }
    Block& b = blocks_.back();
    b.ReserveRows(1);
    b.ends.push_back(static_cast<std::uint32_t>(b.bytes.size()));
    if (EndsHard(b.Row(b.Count() - 1))) {
        ++b.breakCount;
        ++breaks_;
    }
    ++rows_;
    if (b.Count() >= kBlockFill || b.bytes.size() >= kBlockFillBytes) {
        full_ = true;
    }
}

std::size_t TKelStrings::RowBatch::AddCrLfRows(std::string_view text) {
    const std::size_t size = text.size();
    while (!text.empty()) {
        if (full_) {
            StartBlock(0);
        }
        Block& b = blocks_.back();
        if (b.Count() >= kBlockBulkRows) {
            full_ = true;
            continue;
        }
        // The rows that fit the block's allocation go in with one copy.
        const std::size_t window = std::min(b.bytes.capacity() - b.bytes.size(), text.size());
        const std::size_t rowRoom = std::min(kBlockBulkRows - b.Count(), window / 2);
        RowEnds rows;
        if (rowRoom > 0) {
            const std::size_t old = b.ends.size();
            b.ReserveRows(rowRoom);
            b.ends.resize(old + rowRoom);
            rows =
                FindRowEnds(text.substr(0, window), b.bytes.size(), b.ends.data() + old, rowRoom);
            b.ends.resize(old + rows.found);
        }
        if (rows.found == 0) {
            // A row longer than the room left: the block grows for it.
            const std::size_t lf = text.find('\n');
            if (rows.stray || lf == std::string_view::npos || lf == 0 || text[lf - 1] != '\r' ||
                text.substr(0, lf - 1).find('\r') != std::string_view::npos) {
                DropEmptyBlock();
                break;
            }
            AddRow(text.substr(0, lf + 1));
            text.remove_prefix(lf + 1);
            continue;
        }
        const std::size_t taken = b.ends.back() - b.bytes.size();
        b.bytes.insert(b.bytes.end(), text.data(), text.data() + taken);
        text.remove_prefix(taken);
        b.breakCount += static_cast<std::int32_t>(rows.found);
        breaks_ += static_cast<std::int32_t>(rows.found);
        rows_ += rows.found;
        // Stopped short of the text for room: the block has none for its
        // next row.
        full_ = (!rows.stray && !text.empty()) || b.Count() >= kBlockBulkRows ||
                b.bytes.size() >= kBlockFillBytes;
        if (rows.stray) {
            break;
        }
    }
    return size - text.size();
}

void TKelStrings::RowBatch::DropEmptyBlock() noexcept {
    if (!blocks_.empty() && blocks_.back().Count() == 0 && blocks_.back().bytes.empty()) {
        blocks_.pop_back();
        if (!blocks_.empty()) {
            used_ -= blocks_.back().bytes.size(); // counted again when the next block starts
        }
        full_ = true;
    }
}

void TKelStrings::RowBatch::ReplaceLastRowTail(std::size_t n, std::string_view with) {
    Block& b = blocks_.back();
    const std::size_t last = b.Count() - 1;
    const std::string_view row = b.Row(last);
    std::string changed(row.substr(0, row.size() - std::min(n, row.size())));
    changed.append(with);
    const std::int32_t before = b.breakCount;
    b.ReplaceRow(last, changed);
    breaks_ += b.breakCount - before;
}

void TKelStrings::RowBatch::Take(RowBatch&& after) {
    if (!blocks_.empty() && blocks_.back().bytes.size() !=
                                (blocks_.back().ends.empty() ? 0 : blocks_.back().ends.back())) {
        throw std::logic_error("RowBatch::Take behind a row being built");
    }
    if (after.blocks_.empty()) {
        return;
    }
    blocks_.reserve(blocks_.size() + after.blocks_.size());
    // Nothing below allocates.
    if (!blocks_.empty()) {
        used_ += blocks_.back().bytes.size();
        Close(blocks_.back());
    }
    std::move(after.blocks_.begin(), after.blocks_.end(), std::back_inserter(blocks_));
    const std::size_t left = after.expected_ > after.used_ ? after.expected_ - after.used_ : 0;
    used_ += after.used_;
    expected_ = used_ + left;
    rows_ += after.rows_;
    breaks_ += after.breaks_;
    full_ = after.full_;
    after.blocks_.clear();
    after.used_ = after.rows_ = 0;
    after.breaks_ = 0;
    after.full_ = true;
}

// ---- row ranges ----

void TKelStrings::InsertRows(std::int32_t index, std::span<const std::string> lines) {
    if (index < 0 || index > count_) {
        RaiseIndexError();
    }
    InsertRows(index, BatchOf(lines));
}

void TKelStrings::InsertRows(std::int32_t index, RowBatch&& lines) {
    if (index < 0 || index > count_) {
        RaiseIndexError();
    }
    if (lines.Count() == 0) {
        return;
    }
    if (lines.Count() > static_cast<std::size_t>(kMaxListSize - count_)) {
        RaiseIndexError();
    }
    const auto added = static_cast<std::int32_t>(lines.Count());
    std::vector<Block>& fresh = lines.blocks_;
    if (!blocks_.empty() && fresh.size() == 1) {
        const Where at = InsertionPoint(index);
        Block& b = blocks_[at.block];
        if (b.Count() + fresh[0].Count() <= kBlockMax &&
            b.bytes.size() + fresh[0].bytes.size() <= kBlockMaxBytes) {
            // A few rows: they go into their block.
            b.InsertRows(at.offset, fresh[0]);
            BlockChanged(at.block, added, lines.breaks_);
            capacity_ = std::max(capacity_, count_);
            return;
        }
    }
    // Many rows: their blocks go between the two halves of the block they
    // go into.
    RowBatch::Close(fresh.back());
    Where at{blocks_.size(), 0};
    if (!blocks_.empty()) {
        at = InsertionPoint(index);
    }
    blocks_.reserve(blocks_.size() + fresh.size() + 1);
    Block tail;
    std::size_t pos = at.block;
    if (at.block < blocks_.size() && at.offset > 0) {
        if (at.offset < blocks_[at.block].Count()) {
            blocks_[at.block].MoveTailTo(at.offset, tail);
        }
        pos = at.block + 1;
    }
    // Nothing below allocates.
    const auto p = static_cast<std::ptrdiff_t>(pos);
    blocks_.insert(blocks_.begin() + p, std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    if (tail.Count() > 0) {
        blocks_.insert(blocks_.begin() + p + static_cast<std::ptrdiff_t>(fresh.size()),
                       std::move(tail));
    }
    count_ += added;
    breakTotal_ += lines.breaks_;
    capacity_ = std::max(capacity_, count_);
    indexStale_ = true;
    ForgetLocation();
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
        const std::size_t m = std::min(rest, first.Count() - at.offset);
        if (m < first.Count()) {
            const std::int32_t before = first.breakCount;
            first.EraseRows(at.offset, at.offset + m);
            BlockChanged(b, -static_cast<std::int32_t>(m), first.breakCount - before);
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
    while (e < blocks_.size() && rest >= blocks_[e].Count()) {
        rest -= blocks_[e].Count();
        count_ -= static_cast<std::int32_t>(blocks_[e].Count());
        breakTotal_ -= blocks_[e].breakCount;
        ++e;
    }
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b),
                  blocks_.begin() + static_cast<std::ptrdiff_t>(e));
    if (rest > 0) {
        Block& last = blocks_[b];
        const std::int32_t before = last.breakCount;
        last.EraseRows(0, rest);
        count_ -= static_cast<std::int32_t>(rest);
        breakTotal_ -= before - last.breakCount;
    }
    indexStale_ = true;
    ForgetLocation();
    Tidy(b);
}

void TKelStrings::CutRows(const std::function<std::size_t(std::string_view rest)>& pieceLength) {
    // The new row ends of every block that changes, and the blocks that
    // split off when one holds too many rows, made while the list is whole.
    struct Change {
        std::size_t block;
        std::vector<std::uint32_t> ends; // rows kept in the block
        std::vector<Block> tail;         // blocks that follow it
    };
    std::vector<Change> changes;
    std::size_t rows = static_cast<std::size_t>(count_);
    std::size_t blocks = blocks_.size();
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        std::vector<std::uint32_t> ends;
        bool changed = false;
        for (std::size_t i = 0; i < block.Count(); ++i) {
            std::string_view rest = block.Row(i);
            std::size_t at = block.Start(i);
            std::size_t n = pieceLength(rest);
            if (n >= rest.size() && !changed) {
                continue;
            }
            if (!changed) {
                changed = true;
                ends.reserve(block.Count() + block.Count() / 4 + 4);
                ends.assign(block.ends.begin(),
                            block.ends.begin() + static_cast<std::ptrdiff_t>(i));
            }
            for (;;) {
                n = n == 0 ? rest.size() : std::min(n, rest.size());
                at += n;
                ends.push_back(static_cast<std::uint32_t>(at));
                rest.remove_prefix(n);
                if (rest.empty()) {
                    break;
                }
                n = pieceLength(rest);
            }
        }
        if (!changed) {
            continue;
        }
        rows = rows - block.Count() + ends.size();
        Change change{b, std::move(ends), {}};
        if (change.ends.size() > kBlockMax) {
            // Rows past the first kBlockFill go to blocks of their own.
            for (std::size_t from = kBlockFill; from < change.ends.size(); from += kBlockFill) {
                const std::size_t to = std::min(from + kBlockFill, change.ends.size());
                const std::size_t base = change.ends[from - 1];
                Block part;
                part.bytes.assign(block.bytes.begin() + static_cast<std::ptrdiff_t>(base),
                                  block.bytes.begin() +
                                      static_cast<std::ptrdiff_t>(change.ends[to - 1]));
                part.ends.reserve(to - from);
                for (std::size_t k = from; k < to; ++k) {
                    part.ends.push_back(static_cast<std::uint32_t>(change.ends[k] - base));
                }
                part.breakCount = part.BreaksIn(0, part.Count());
                change.tail.push_back(std::move(part));
            }
            change.ends.resize(kBlockFill);
            blocks += change.tail.size();
        }
        changes.push_back(std::move(change));
    }
    if (changes.empty()) {
        return;
    }
    if (rows > static_cast<std::size_t>(kMaxListSize)) {
        RaiseIndexError();
    }
    std::vector<Block> fresh;
    fresh.reserve(blocks);
    // Nothing below allocates.
    std::int32_t breaks = 0;
    auto next = changes.begin();
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        Block& block = blocks_[b];
        if (next != changes.end() && next->block == b) {
            block.ends.swap(next->ends);
            block.bytes.resize(block.ends.back());
            block.breakCount = block.BreaksIn(0, block.Count());
            breaks += block.breakCount;
            fresh.push_back(std::move(block));
            for (Block& part : next->tail) {
                breaks += part.breakCount;
                fresh.push_back(std::move(part));
            }
            ++next;
        } else {
            breaks += block.breakCount;
            fresh.push_back(std::move(block));
        }
    }
    blocks_.swap(fresh);
    count_ = static_cast<std::int32_t>(rows);
    breakTotal_ = breaks;
    capacity_ = std::max(capacity_, count_);
    indexStale_ = true;
    ForgetLocation();
}

// ---- sizes and bulk ----

void TKelStrings::SetCount(std::int32_t count) {
    if (count < 0 || count > kMaxListSize) {
        RaiseIndexError();
    }
    if (count > count_) {
        RowBatch empty;
        for (std::int32_t i = count_; i < count; ++i) {
            empty.EndRow();
        }
        InsertRows(count_, std::move(empty));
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

void TKelStrings::Replace(RowBatch&& lines) noexcept {
    if (!lines.blocks_.empty()) {
        RowBatch::Close(lines.blocks_.back());
    }
    blocks_.swap(lines.blocks_);
    count_ = static_cast<std::int32_t>(lines.Count());
    breakTotal_ = lines.breaks_;
    indexStale_ = true;
    ForgetLocation();
    Trim();
}

void TKelStrings::AddStrings(std::span<const std::string> lines) {
    if (lines.size() > static_cast<std::size_t>(kMaxListSize - count_)) {
        RaiseIndexError();
    }
    InsertRows(count_, lines);
    Trim(); // exactly the lines added were reserved
}

void TKelStrings::AddStrings(const Rows& lines) {
    InsertRows(count_, BatchOf(lines));
    Trim();
}

void TKelStrings::Assign(std::span<const std::string> lines) {
    if (lines.size() > static_cast<std::size_t>(kMaxListSize)) {
        RaiseIndexError();
    }
    Replace(BatchOf(lines));
}

void TKelStrings::Assign(const Rows& lines) {
    Replace(BatchOf(lines));
}

void TKelStrings::Assign(RowBatch&& lines) {
    if (lines.Count() > static_cast<std::size_t>(kMaxListSize)) {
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
    RowBatch pieces(text.size());
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t start = 0;
    while (start < size) {
        std::size_t pos = start;
        while (pos < size && !IsRowEndByte(data[pos])) {
            ++pos;
        }
        const std::size_t end = pos < size ? std::min(pos + 2, size) : size;
        pieces.AddRow(text.substr(start, end - start));
        start = end;
    }
    const auto n = static_cast<std::int32_t>(pieces.Count());
    InsertRows(index, std::move(pieces));
    index += n - 1;
    Trim();
}

std::int32_t TKelStrings::IndexOf(std::string_view line) const {
    std::int32_t start = 0;
    for (const Block& b : blocks_) {
        for (std::size_t i = 0; i < b.Count(); ++i) {
            if (b.Row(i) == line) {
                return start + static_cast<std::int32_t>(i);
            }
        }
        start += static_cast<std::int32_t>(b.Count());
    }
    return NotFound;
}

} // namespace qorvex
