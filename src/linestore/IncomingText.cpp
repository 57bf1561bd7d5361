#include "linestore/IncomingText.h"

#include "linestore/RowFormat.h"
#include "platform/cp932.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qorvex {

namespace {

// A trail byte of code page 932: 0x40-0x7E and 0x80-0xFC.
bool IsTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

#if defined(__SSE2__)

// Bit i of each mask says something of byte i of a 64-byte piece.
struct ByteMasks {
    std::uint64_t cr = 0, lf = 0, nul = 0;
    std::uint64_t lead = 0;     // 0x81-0x9F, 0xE0-0xFC: may start a double-byte character
    std::uint64_t notTrail = 0; // can end no double-byte character
};

ByteMasks MasksOf(const char* p) {
    ByteMasks m;
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        // Unsigned order as signed order: s = b - 0x80.
        const __m128i s = _mm_xor_si128(v, bias);
        const auto below = [&](int b) {
            return _mm_cmplt_epi8(s, _mm_set1_epi8(static_cast<char>(b - 0x80)));
        };
        const auto above = [&](int b) {
            return _mm_cmpgt_epi8(s, _mm_set1_epi8(static_cast<char>(b - 0x80)));
        };
        const __m128i lead = _mm_or_si128(_mm_and_si128(above(0x80), below(0xA0)),
                                          _mm_and_si128(above(0xDF), below(0xFD)));
        const __m128i notTrail = _mm_or_si128(_mm_or_si128(below(0x40), above(0xFC)),
                                              _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)));
        const auto bits = [&](__m128i x) {
            return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(x)))
                   << (16 * k);
        };
        m.cr |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
        m.lf |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
        m.nul |= bits(_mm_cmpeq_epi8(v, _mm_setzero_si128()));
        m.lead |= bits(lead);
        m.notTrail |= bits(notTrail);
    }
    return m;
}

// True when `text` is already in the form Normalize gives it; judged 64
// bytes at a time, as a paste of many megabytes must be. Line breaks and
// NUL bytes are judged on their own. A lead byte that lacks its trail is the last byte of a run
// of bytes from the lead range (they are all trail bytes too) that is
// followed by a byte no character can end with: such a run starts on a
// character boundary, so its last byte is a lead byte when the run has an
// odd length.
bool IsClean(std::string_view text, bool replaceLoneLeads) {
    const char* const data = text.data();
    const std::size_t n = text.size();
    std::uint64_t crBefore = 0;   // the byte before the piece was CR
    std::uint64_t leadBefore = 0; // ... was from the lead range
    // Whether the lead-range run ending just before `end` has an odd length.
    const auto oddRunBefore = [&](std::size_t end) {
        std::size_t k = end;
        while (k > 0 && cp932::IsLeadByte(data[k - 1]))
            --k;
        return (end - k) % 2 == 1;
    };
    std::size_t i = 0;
    char last[64];
    for (; i < n; i += 64) {
        const char* p = data + i;
        if (n - i < 64) {
            // The tail, padded with a byte that is none of the above.
            std::memset(last, 'A', sizeof last);
            std::memcpy(last, p, n - i);
            p = last;
        }
        const ByteMasks m = MasksOf(p);
        const std::uint64_t crShifted = (m.cr << 1) | crBefore;
        if (m.nul != 0 || m.lf != crShifted)
            return false;
        crBefore = m.cr >> 63;
        if (replaceLoneLeads) {
            for (std::uint64_t ends = m.notTrail & ((m.lead << 1) | leadBefore); ends != 0;
                 ends &= ends - 1) {
                if (oddRunBefore(i + static_cast<std::size_t>(std::countr_zero(ends))))
                    return false;
            }
            leadBefore = m.lead >> 63;
        }
    }
    // A CR or a lead byte at the very end has nothing to pair with.
    if (n > 0 && data[n - 1] == '\r')
        return false;
    return !replaceLoneLeads || !oddRunBefore(n);
}

#else

// True when `text` is already in the form Normalize gives it.
bool IsClean(std::string_view text, bool replaceLoneLeads) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (replaceLoneLeads && cp932::IsLeadByte(b)) {
            if (i + 1 >= n || !IsTrailByte(static_cast<unsigned char>(text[i + 1])))
                return false;
            ++i;
        } else if (b == '\r') {
            if (i + 1 >= n || text[i + 1] != '\n')
                return false;
            ++i;
        } else if (b == '\n' || b == '\0') {
            return false;
        }
    }
    return true;
}

#endif

std::string Normalize(std::string_view text, bool replaceLoneLeads) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (replaceLoneLeads && cp932::IsLeadByte(b)) {
            if (i + 1 < n && IsTrailByte(static_cast<unsigned char>(text[i + 1]))) {
                out += text[i];
                out += text[i + 1];
                ++i;
            } else {
                out += '?';
            }
        } else if (b == '\r') {
            out += HardRowEnd;
            if (i + 1 < n && text[i + 1] == '\n')
                ++i;
        } else if (b == '\n') {
            out += HardRowEnd;
        } else if (b != '\0') {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::size_t FindCrOrNul(std::string_view text) {
    const char* const data = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                                                        _mm_cmpeq_epi8(v, _mm_setzero_si128())));
        if (hits != 0)
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hits)));
    }
#endif
    while (i < n && !IsRowEndByte(data[i]))
        ++i;
    return i;
}

bool IsCleanIncomingText(std::string_view text) {
    return IsClean(text, true);
}

std::string NormalizeIncomingText(std::string_view text) {
    return IsClean(text, true) ? std::string(text) : Normalize(text, true);
}

bool HasCleanLineBreaks(std::string_view text) {
    return IsClean(text, false);
}

std::string NormalizeLineBreaks(std::string_view text) {
    return IsClean(text, false) ? std::string(text) : Normalize(text, false);
}

} // namespace qorvex
