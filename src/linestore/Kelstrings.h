#pragma once
// TKelStrings: the list of byte strings under the editor. The editor keeps
// one entry per stored display row, so index access, Add, Insert and Delete
// are the hot paths; whole-text, comma-text and file transfer sit beside them.
//
// Every operation either completes or leaves the list as it was: a bad index
// or size raises EListError before anything changes, and running out of
// memory raises std::bad_alloc with the list untouched.

#include "linestore/RowFormat.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex {

// The list index error. what() is the CP932 text
// "インデックスがリストの範囲を超えています".
class EListError : public std::out_of_range {
public:
    EListError();
};

class TKelStrings {
public:
    // The largest number of slots the list may have.
    static constexpr std::int32_t kMaxListSize = 134217727;

    // A read-only, random-access view of all lines; it stays usable while
    // the list does not change.
    class Rows {
    public:
        class iterator {
        public:
            using iterator_category = std::random_access_iterator_tag;
            using value_type = std::string_view;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = std::string_view;

            iterator() = default;
            iterator(const TKelStrings* list, std::int32_t index) : list_(list), index_(index) {}
            reference operator*() const { return list_->Get(index_); }
            reference operator[](difference_type n) const {
                return list_->Get(index_ + static_cast<std::int32_t>(n));
            }
            iterator& operator++() {
                ++index_;
                return *this;
            }
            iterator operator++(int) {
                iterator old = *this;
                ++index_;
                return old;
            }
            iterator& operator--() {
                --index_;
                return *this;
            }
            iterator operator--(int) {
                iterator old = *this;
                --index_;
                return old;
            }
            iterator& operator+=(difference_type n) {
                index_ += static_cast<std::int32_t>(n);
                return *this;
            }
            iterator& operator-=(difference_type n) {
                index_ -= static_cast<std::int32_t>(n);
                return *this;
            }
            friend iterator operator+(iterator it, difference_type n) { return it += n; }
            friend iterator operator+(difference_type n, iterator it) { return it += n; }
            friend iterator operator-(iterator it, difference_type n) { return it -= n; }
            friend difference_type operator-(const iterator& a, const iterator& b) {
                return a.index_ - b.index_;
            }
            friend bool operator==(const iterator& a, const iterator& b) {
                return a.index_ == b.index_;
            }
            friend auto operator<=>(const iterator& a, const iterator& b) {
                return a.index_ <=> b.index_;
            }

        private:
            const TKelStrings* list_ = nullptr;
            std::int32_t index_ = 0;
        };

        explicit Rows(const TKelStrings* list) : list_(list) {}
        iterator begin() const { return {list_, 0}; }
        iterator end() const { return {list_, list_->Count()}; }
        std::size_t size() const { return static_cast<std::size_t>(list_->Count()); }
        bool empty() const { return list_->Count() == 0; }
        std::string_view operator[](std::size_t i) const {
            return list_->Get(static_cast<std::int32_t>(i));
        }

    private:
        const TKelStrings* list_;
    };

    class RowBatch;

    TKelStrings() = default;
    TKelStrings(const TKelStrings& other);
    TKelStrings(TKelStrings&& other) noexcept;
    TKelStrings& operator=(const TKelStrings& other);
    TKelStrings& operator=(TKelStrings&& other) noexcept;
    ~TKelStrings();

    std::int32_t Count() const noexcept { return count_; }
    std::int32_t Capacity() const noexcept { return capacity_; }

    // The line at `index`. The view stays valid until the list changes.
    // Walking the rows in order costs O(1) a row, a jump O(log n).
    std::string_view Get(std::int32_t index) const {
        if (index < 0 || index >= count_) {
            RaiseIndexError();
        }
        const Where at = Locate(index);
        return blocks_[at.block].Row(at.offset);
    }
    // All lines, for read-only walks over the list.
    Rows Items() const noexcept { return Rows(this); }

    // The line may be a view of a line of this list.
    void Put(std::int32_t index, std::string_view line);
    // Appends and returns the new line's index.
    std::int32_t Add(std::string_view line);
    // Inserts before the line at `index`; `index` == Count() appends.
    void Insert(std::int32_t index, std::string_view line);
    void Delete(std::int32_t index);
    // Removes every line and releases the slots.
    void Clear() noexcept;

    // Row-range edits for the editor: many rows go in or out in one step,
    // at a cost that grows with the rows moved, not with the list.
    // Inserts `lines` before `index` (index == Count() appends).
    void InsertRows(std::int32_t index, std::span<const std::string> lines);
    void InsertRows(std::int32_t index, RowBatch&& lines);
    // Removes `n` lines from `index` on.
    void DeleteRows(std::int32_t index, std::int32_t n);

    // Cuts rows into shorter rows without moving their bytes: `pieceLength`
    // gets the rest of a row and says how many of its bytes the next row
    // takes (all of them for a row that stays whole). Everything is worked
    // out before the list changes, so a throwing `pieceLength` leaves it as
    // it was.
    void CutRows(const std::function<std::size_t(std::string_view rest)>& pieceLength);

    // The rows of one block of the store, back to back: rows FirstRow ..
    // FirstRow + RowEnds.size() - 1, each ending at its entry of RowEnds in
    // Bytes. Scans over the whole text walk these instead of single rows.
    struct Chunk {
        std::string_view Bytes;
        std::int32_t FirstRow = 0;
        std::span<const std::uint32_t> RowEnds;
        std::int32_t RowCount() const noexcept { return static_cast<std::int32_t>(RowEnds.size()); }
        std::size_t RowStart(std::int32_t i) const noexcept {
            return i == 0 ? 0 : RowEnds[static_cast<std::size_t>(i) - 1];
        }
    };
    // The chunk holding the row at `index`. Like Get, it stays valid until
    // the list changes; the next or previous chunk costs O(1).
    Chunk ChunkOfRow(std::int32_t index) const;

    // Rows ending a logical line, as the editor's position conversions count
    // them: rows whose second-to-last byte is CR. Both cost O(log n).
    // The number of such rows above `row` (row is clamped to 0 .. Count()).
    std::int32_t LineBreaksBefore(std::int32_t row) const;
    // The index of the row after the n-th such row (n >= 1), or Count() when
    // the list holds fewer.
    std::int32_t RowAfterLineBreak(std::int32_t n) const;

    void SetCount(std::int32_t count);
    void SetCapacity(std::int32_t capacity);

    // Reserves exactly the added lines, then appends them in order.
    void AddStrings(std::span<const std::string> lines);
    void AddStrings(const Rows& lines);
    // Replaces the list by `lines`.
    void Assign(std::span<const std::string> lines);
    void Assign(const Rows& lines);
    // Replaces the list by the rows of `lines`.
    void Assign(RowBatch&& lines);

    // Inserts a text in stored-line form (pieces ending in CR LF or NUL NUL)
    // as one line per piece at `index`. Afterwards `index` designates the
    // last inserted line. An empty text changes nothing.
    void InsertText(std::int32_t& index, std::string_view text);

    // IndexOf's answer when no line matches.
    static constexpr std::int32_t NotFound = -1;
    // First index whose line equals `line` byte for byte, or NotFound.
    std::int32_t IndexOf(std::string_view line) const;

    // Every line followed by CR LF.
    std::string GetText() const;
    // Replaces the list by the lines of `text`, cut at CR, LF or CR LF; the
    // text ends at its first NUL byte.
    void SetText(std::string_view text);

    // The lines joined by ","; lines holding a blank or a comma are quoted.
    std::string GetCommaText() const;
    void SetCommaText(std::string_view text);

    [[noreturn]] void RaiseIndexError() const;

    // File and stream transfer. File names are CP932. Files are loaded into
    // stored-line form: every line ends with CR LF, the last one with NUL NUL.
    // A file that cannot be read or written raises qorvex::FileError
    // and a failing stream std::ios_base::failure; the list is then unchanged.
    void LoadFromFile(std::string_view fileName);
    void SaveToFile(std::string_view fileName) const;
    // Streams carry plain text: lines without terminators in, GetText() out.
    void SaveToStream(std::ostream& stream) const;
    void LoadFromStream(std::istream& stream);

private:
    // Rows live in blocks of a few hundred, so an edit moves only the rows
    // and bytes of its block. A block keeps its rows' bytes back to back in
    // one allocation and knows how many of its rows end a logical line.
    struct Block {
        // Row ends are counted in 32 bits: half the memory of a size_t per
        // row, which a loaded text pays in fresh pages. A block stays below
        // 4 GiB (one row longer than that raises std::bad_alloc).
        static constexpr std::size_t kMaxBytes = UINT32_MAX;

        std::vector<char> bytes;         // grown by the block itself, not doubled
        std::vector<std::uint32_t> ends; // where each row ends in `bytes`
        std::int32_t breakCount = 0;

        std::size_t Count() const noexcept { return ends.size(); }
        std::size_t Start(std::size_t i) const noexcept { return i == 0 ? 0 : ends[i - 1]; }
        std::string_view Row(std::size_t i) const noexcept {
            const std::size_t start = Start(i);
            return {bytes.data() + start, ends[i] - start};
        }
        // Rows in [from, to) whose second-to-last byte is CR.
        std::int32_t BreaksIn(std::size_t from, std::size_t to) const noexcept;
        // Each of these either completes or leaves the block as it was.
        void ReplaceRow(std::size_t i, std::string_view row);
        void InsertRows(std::size_t i, const Block& rows);
        void AppendRows(const Block& rows) { InsertRows(Count(), rows); }
        void EraseRows(std::size_t from, std::size_t to) noexcept;
        // Moves the rows from `offset` on into the empty `tail`.
        void MoveTailTo(std::size_t offset, Block& tail);
        // Room in `ends` for `n` more rows, growing by half at a time.
        void ReserveRows(std::size_t n);
        // Room for `size` bytes, with `spare` parts in 8 more when it grows.
        void ReserveBytes(std::size_t size, std::size_t spare);
        // Moves the ends of the rows from `from` on by `added` - `removed`.
        void ShiftEnds(std::size_t from, std::size_t added, std::size_t removed) noexcept;
    };
    struct Where {
        std::size_t block;
        std::size_t offset;
    };

    // Index -> block and offset; remembers the block for the next call.
    Where Locate(std::int32_t index) const;
    // The block and offset a row inserted at `index` goes to.
    Where InsertionPoint(std::int32_t index) const;
    // Rows or line breaks in the blocks before `block` (a Fenwick sum).
    std::int32_t SumBeforeBlock(const std::vector<std::int32_t>& tree, std::size_t block) const;
    // The most leading blocks whose sum stays below `limit`; `limit` loses
    // that sum.
    std::size_t BlocksBelow(const std::vector<std::int32_t>& tree, std::int32_t& limit) const;
    void RebuildIndex() const;
    void ForgetLocation() const noexcept;
    // Keeps the index in step with a block's changed row and break counts.
    void BlockChanged(std::size_t block, std::int32_t rowDelta, std::int32_t breakDelta);
    // Makes room for one more row in `block`, splitting it when full.
    // Everything that may fail happens before the list changes.
    Where PrepareInsert(std::int32_t index, std::size_t bytes);
    // Moves the second half of a block into a new block after it and
    // returns the rows kept; the list is unchanged if that fails.
    std::size_t SplitBlock(std::size_t block);
    // Drops an emptied block or merges a small one into its neighbour.
    void Tidy(std::size_t block) noexcept;
    // The capacity after adding one line (index error at the limit).
    std::int32_t NextCapacity() const;
    // Capacity becomes Count after a bulk change.
    void Trim() noexcept;
    // Takes a freshly built set of lines as the whole list.
    void Replace(RowBatch&& lines) noexcept;

    std::vector<Block> blocks_; // never holds an empty block
    std::int32_t count_ = 0;
    std::int32_t breakTotal_ = 0;
    std::int32_t capacity_ = 0; // slots, following the list's own growth rule

    // Fenwick trees over the blocks' row and break counts, rebuilt after a
    // block is added or removed, and the last block located.
    mutable std::vector<std::int32_t> rowTree_;
    mutable std::vector<std::int32_t> breakTree_;
    mutable bool indexStale_ = true;
    mutable std::size_t lastBlock_ = 0;
    mutable std::int32_t lastStart_ = 0;
};

// Rows built one after another into blocks, for the list's bulk operations:
// loading, whole-text and comma-text, pasting. Nothing is allocated per row.
class TKelStrings::RowBatch {
public:
    RowBatch() = default;
    // `expectedBytes` sizes the blocks' allocations; 0 when unknown.
    explicit RowBatch(std::size_t expectedBytes) : expected_(expectedBytes) {}

    // Adds bytes to the row being built.
    void Append(std::string_view bytes);
    // Ends the row being built, which may be empty.
    void EndRow();
    void AddRow(std::string_view row) {
        Append(row);
        EndRow();
    }
    // Adds the leading rows of `text` that end in CR LF and hold no other
    // CR or LF, a block at a time, and returns the bytes they take: all of
    // `text` when it is such rows only. No row may be being built.
    std::size_t AddCrLfRows(std::string_view text);
    // Replaces the last `n` bytes of the last ended row by `with`.
    void ReplaceLastRowTail(std::size_t n, std::string_view with);
    // Moves the rows of `after`, and the row it is building, behind these
    // without copying their bytes. This batch must have no row being built.
    void Take(RowBatch&& after);
    // Rows ended so far.
    std::size_t Count() const noexcept { return rows_; }

private:
    friend class TKelStrings;
    void StartBlock(std::size_t carry);
    // Takes back a block just started that got no byte.
    void DropEmptyBlock() noexcept;
    static void Close(Block& block) noexcept;

    std::vector<Block> blocks_;
    std::size_t expected_ = 0;
    std::size_t used_ = 0; // bytes in finished blocks
    std::size_t rows_ = 0;
    std::int32_t breaks_ = 0;
    bool full_ = true; // the next byte starts a new block
};

// Line-break style of a text file, judged from its first 1024 bytes; what
// LoadFromFile cuts the file at.
enum class LineBreak : int { CrLf = 0, Cr = 1, Lf = 2, Empty = 4 };

// Reads the start of the file (CP932 name). A file that cannot be read
// raises qorvex::FileError.
LineBreak DetectLineBreak(std::string_view fileName);

} // namespace qorvex
