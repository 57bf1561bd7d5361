#pragma once
// TKelStrings: the list of byte strings under the editor. The editor keeps
// one entry per stored display row, so index access, Add, Insert and Delete
// are the hot paths; whole-text, comma-text and file transfer sit beside them.
//
// Every operation either completes or leaves the list as it was: a bad index
// or size raises EListError before anything changes, and running out of
// memory raises std::bad_alloc with the list untouched.

#include <cstdint>
#include <iosfwd>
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

    TKelStrings() = default;
    TKelStrings(const TKelStrings& other);
    TKelStrings(TKelStrings&& other) noexcept;
    TKelStrings& operator=(const TKelStrings& other);
    TKelStrings& operator=(TKelStrings&& other) noexcept;
    ~TKelStrings();

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.size()); }
    std::int32_t Capacity() const noexcept { return capacity_; }

    // The line at `index`. The reference stays valid until the list changes.
    const std::string& Get(std::int32_t index) const {
        if (index < 0 || index >= Count()) {
            RaiseIndexError();
        }
        return items_[static_cast<std::size_t>(index)];
    }
    // All lines, for read-only walks over the list.
    std::span<const std::string> Items() const noexcept { return items_; }

    void Put(std::int32_t index, std::string line);
    // Appends and returns the new line's index.
    std::int32_t Add(std::string line);
    // Inserts before the line at `index`; `index` == Count() appends.
    void Insert(std::int32_t index, std::string line);
    void Delete(std::int32_t index);
    // Removes every line and releases the slots.
    void Clear() noexcept;

    void SetCount(std::int32_t count);
    void SetCapacity(std::int32_t capacity);

    // Reserves exactly the added lines, then appends them in order.
    void AddStrings(std::span<const std::string> lines);
    // Replaces the list by `lines`.
    void Assign(std::span<const std::string> lines);

    // Inserts a text in stored-line form (pieces ending in CR LF or NUL NUL)
    // as one line per piece at `index`. Afterwards `index` designates the
    // last inserted line. An empty text changes nothing.
    void InsertText(std::int32_t& index, std::string_view text);

    // First index whose line equals `line` byte for byte, or -1.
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
    // Adds slots when the list is full, before a line is stored.
    void GrowIfFull();
    // Makes the storage hold at least `slots` strings (strong guarantee).
    void ReserveStorage(std::size_t slots);
    // Capacity becomes Count after a bulk change; storage is released when
    // much of it is spare.
    void Trim() noexcept;
    // Takes a freshly built set of lines as the whole list.
    void Replace(std::vector<std::string>&& items) noexcept;

    // The lines; size() is Count. Its storage always holds at least
    // capacity_ strings, so storing within the capacity never allocates.
    std::vector<std::string> items_;
    std::int32_t capacity_ = 0; // slots, following the list's own growth rule
};

} // namespace qorvex
