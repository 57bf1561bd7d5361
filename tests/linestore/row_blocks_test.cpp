// The line list over many blocks: random row edits and range edits checked
// against a plain vector, including the line-break counts the editor's
// position conversions rely on.

#include "linestore/Kelstrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex::test {
namespace {

using Lines = std::vector<std::string>;

// Rows of the three stored forms: hard ("..\r\n"), soft, final ("\0\0").
std::string RandomRow(std::mt19937& rng) {
    switch (rng() % 4) {
    case 0:
        return "soft" + std::to_string(rng() % 100);
    case 1:
        return std::string("x\0\0", 3);
    default:
        return "row " + std::to_string(rng() % 1000) + "\r\n";
    }
}

bool EndsWithCr(const std::string& row) {
    return row.size() >= 2 && row[row.size() - 2] == '\r';
}

// Rows long enough that blocks split and merge by their bytes, not only by
// their row counts.
std::string RandomLongRow(std::mt19937& rng) {
    std::string row(rng() % 6000, static_cast<char>('a' + rng() % 26));
    if (rng() % 3 != 0)
        row += "\r\n";
    return row;
}

void ExpectSame(const TKelStrings& list, const Lines& model) {
    ASSERT_EQ(list.Count(), static_cast<std::int32_t>(model.size()));
    ASSERT_EQ(Lines(list.Items().begin(), list.Items().end()), model);
    // Break counts above every row, and the row after every break.
    std::int32_t breaks = 0;
    for (std::size_t r = 0; r <= model.size(); ++r) {
        ASSERT_EQ(list.LineBreaksBefore(static_cast<std::int32_t>(r)), breaks) << "row " << r;
        if (r < model.size() && EndsWithCr(model[r])) {
            ++breaks;
            ASSERT_EQ(list.RowAfterLineBreak(breaks), static_cast<std::int32_t>(r) + 1);
        }
    }
    EXPECT_EQ(list.RowAfterLineBreak(breaks + 1), list.Count());
    EXPECT_EQ(list.RowAfterLineBreak(0), 0);
    EXPECT_EQ(list.LineBreaksBefore(-5), 0);
}

struct RandomEditsCase {
    const char* name;
    unsigned seed;
    std::string (*row)(std::mt19937&);
    int steps;
};

class RandomEdits : public ::testing::TestWithParam<RandomEditsCase> {};

TEST_P(RandomEdits, MatchAPlainVector) {
    const auto RandomRow = GetParam().row;
    std::mt19937 rng(GetParam().seed);
    TKelStrings list;
    Lines model;
    for (int step = 0; step < GetParam().steps; ++step) {
        const auto size = static_cast<std::int32_t>(model.size());
        const auto at = static_cast<std::int32_t>(rng() % (model.size() + 1));
        switch (rng() % 8) {
        case 0:
        case 1: { // single inserts, mostly near one place, to split blocks
            const std::string row = RandomRow(rng);
            list.Insert(at, row);
            model.insert(model.begin() + at, row);
            break;
        }
        case 2:
            if (size > 0) {
                const std::int32_t i = at % size;
                list.Delete(i);
                model.erase(model.begin() + i);
            }
            break;
        case 3:
            if (size > 0) {
                const std::int32_t i = at % size;
                const std::string row = RandomRow(rng);
                list.Put(i, row);
                model[static_cast<std::size_t>(i)] = row;
            }
            break;
        case 4:
        case 5: { // a range of up to 1500 rows: several whole blocks
            Lines rows(rng() % (step % 50 == 0 ? 1500 : 40));
            for (std::string& row : rows)
                row = RandomRow(rng);
            model.insert(model.begin() + at, rows.begin(), rows.end());
            list.InsertRows(at, Lines(rows));
            break;
        }
        case 6: {
            const std::int32_t n = std::min<std::int32_t>(size - std::min(at, size),
                                                          static_cast<std::int32_t>(rng() % 700));
            const std::int32_t from = std::min(at, size);
            list.DeleteRows(from, n);
            model.erase(model.begin() + from, model.begin() + from + n);
            break;
        }
        default: // walks in both directions and jumps
            if (size > 0) {
                const std::int32_t i = at % size;
                ASSERT_EQ(list.Get(i), model[static_cast<std::size_t>(i)]);
                if (i > 0) {
                    ASSERT_EQ(list.Get(i - 1), model[static_cast<std::size_t>(i - 1)]);
                }
                ASSERT_EQ(list.Get(size - 1 - i), model[static_cast<std::size_t>(size - 1 - i)]);
            }
            break;
        }
        ASSERT_GE(list.Capacity(), list.Count());
        if (step % 200 == 0)
            ExpectSame(list, model);
    }
    ExpectSame(list, model);
}

INSTANTIATE_TEST_SUITE_P(RowBlocks, RandomEdits,
                         ::testing::Values(RandomEditsCase{"ShortRows", 20261215, RandomRow, 4000},
                                           RandomEditsCase{"LongRows", 20261216, RandomLongRow,
                                                           1500}),
                         [](const auto& info) { return info.param.name; });

// A row of the list itself handed back to it: the bytes it views move when
// its block grows, splits or is rewritten.
TEST(RowBlocks, RowsOfTheListItselfGoBackInWhole) {
    TKelStrings list;
    Lines model;
    for (int i = 0; i < 600; ++i) {
        model.push_back("row " + std::to_string(i) +
                        std::string(static_cast<std::size_t>(i % 7), 'x') + "\r\n");
    }
    list.Assign(Lines(model));
    std::mt19937 rng(7);
    for (int step = 0; step < 3000; ++step) {
        const auto size = static_cast<std::int32_t>(model.size());
        const std::int32_t from = static_cast<std::int32_t>(rng() % static_cast<unsigned>(size));
        // Mostly a neighbour, so that both rows share a block.
        const std::int32_t near =
            std::clamp<std::int32_t>(from + static_cast<std::int32_t>(rng() % 9) - 4, 0, size - 1);
        const std::int32_t to =
            rng() % 4 == 0 ? static_cast<std::int32_t>(rng() % static_cast<unsigned>(size)) : near;
        const std::string row = model[static_cast<std::size_t>(from)];
        if (rng() % 2 == 0) {
            list.Put(to, list.Get(from));
            model[static_cast<std::size_t>(to)] = row;
        } else {
            list.Insert(to, list.Get(from));
            model.insert(model.begin() + to, row);
        }
    }
    ExpectSame(list, model);
}

// Rows cut at a width, as word wrap cuts them: the pieces of a row are its
// bytes in order, the last keeping the terminator.
Lines CutAt(const Lines& rows, std::size_t width) {
    Lines out;
    for (const std::string& row : rows) {
        std::string_view rest = row;
        do {
            const std::size_t n = rest.size() <= width + 2 ? rest.size() : width;
            out.emplace_back(rest.substr(0, n));
            rest.remove_prefix(n);
        } while (!rest.empty());
    }
    return out;
}

TEST(RowBlocks, CutRowsSplitsRowsAndBlocksInPlace) {
    std::mt19937 rng(11);
    Lines model;
    for (int i = 0; i < 3000; ++i) {
        // Mostly short rows; now and then one that becomes hundreds of rows.
        const std::size_t length = i % 97 == 0 ? 4000 : rng() % 30;
        model.push_back(std::string(length, static_cast<char>('a' + i % 26)) +
                        (i % 5 == 0 ? "" : "\r\n"));
    }
    TKelStrings list;
    list.Assign(Lines(model));
    constexpr std::size_t kWidth = 10;
    list.CutRows(
        [](std::string_view rest) { return rest.size() <= kWidth + 2 ? rest.size() : kWidth; });
    ExpectSame(list, CutAt(model, kWidth));
    // Edits go on working across the blocks the cut made.
    Lines expected = CutAt(model, kWidth);
    list.Insert(1234, "new\r\n");
    expected.insert(expected.begin() + 1234, "new\r\n");
    list.DeleteRows(20, 700);
    expected.erase(expected.begin() + 20, expected.begin() + 720);
    ExpectSame(list, expected);
}

TEST(RowBlocks, CutRowsThatFailsLeavesTheListAsItWas) {
    TKelStrings list;
    Lines model;
    for (int i = 0; i < 2000; ++i)
        model.push_back(std::string(static_cast<std::size_t>(i % 50), 'x') + "\r\n");
    list.Assign(Lines(model));
    int calls = 0;
    EXPECT_THROW(list.CutRows([&](std::string_view rest) -> std::size_t {
        if (++calls == 1500)
            throw std::runtime_error("cannot cut");
        return std::min<std::size_t>(rest.size(), 8);
    }),
                 std::runtime_error);
    ExpectSame(list, model);
}

TEST(RowBlocks, RangeEditsCheckTheirBoundsFirst) {
    TKelStrings list;
    list.Assign(Lines{"a", "b", "c"});
    EXPECT_THROW(list.InsertRows(4, Lines{"x"}), EListError);
    EXPECT_THROW(list.InsertRows(-1, Lines{"x"}), EListError);
    EXPECT_THROW(list.DeleteRows(2, 2), EListError);
    EXPECT_THROW(list.DeleteRows(-1, 1), EListError);
    EXPECT_THROW(list.DeleteRows(0, -1), EListError);
    EXPECT_EQ(Lines(list.Items().begin(), list.Items().end()), (Lines{"a", "b", "c"}));
    list.DeleteRows(0, 3);
    EXPECT_EQ(list.Count(), 0);
    list.InsertRows(0, Lines{"y"});
    EXPECT_EQ(list.Get(0), "y");
}

TEST(RowBlocks, CopiesOfALargeListAreIndependent) {
    TKelStrings list;
    Lines rows(3000);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = std::to_string(i) + "\r\n";
    list.Assign(Lines(rows));
    TKelStrings copy = list;
    copy.Delete(1500);
    copy.Insert(10, "new");
    EXPECT_EQ(list.Get(1500), "1500\r\n");
    EXPECT_EQ(list.LineBreaksBefore(3000), 3000);
    EXPECT_EQ(copy.LineBreaksBefore(3000), 2999);
    EXPECT_EQ(copy.RowAfterLineBreak(11), 12);
}

// Two batches built apart and joined hold what one batch built in order
// does, and the list takes them like any batch: edits across the seam
// keep the rows and break counts right.
TEST(RowBlocks, BatchesBuiltApartJoinAsOne) {
    std::mt19937 rng(7);
    for (const std::size_t split :
         {std::size_t{0}, std::size_t{1}, std::size_t{700}, std::size_t{2000}}) {
        Lines model;
        TKelStrings::RowBatch head(1000), tail(1000);
        for (std::size_t i = 0; i < 2000; ++i) {
            model.push_back(i % 3 == 0 ? RandomLongRow(rng) : RandomRow(rng));
            (i < split ? head : tail).AddRow(model.back());
        }
        // The tail's last row is still being built when it is taken.
        tail.Append("open");
        head.Take(std::move(tail));
        head.Append(" end");
        head.EndRow();
        model.push_back("open end");
        EXPECT_EQ(head.Count(), model.size()) << split;
        TKelStrings list;
        list.Assign(std::move(head));
        ExpectSame(list, model);
        list.Insert(static_cast<std::int32_t>(split), "seam\r\n");
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(split), "seam\r\n");
        list.Delete(static_cast<std::int32_t>(split / 2));
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(split / 2));
        ExpectSame(list, model);
    }
    // Only behind rows that are all ended.
    TKelStrings::RowBatch open;
    open.Append("half");
    TKelStrings::RowBatch more;
    more.AddRow("row\r\n");
    EXPECT_THROW(open.Take(std::move(more)), std::logic_error);
}

// CR LF rows copied into blocks many at a time, between rows added one by
// one, with rows of every length from a bare break to several blocks' worth:
// the list holds them, counts their breaks and takes edits as usual. A row
// with a CR or LF of its own stops the copy at or before it; the rest goes
// in row by row.
TEST(RowBlocks, RowsAddedManyAtATimeTakeEditsAsRowsAddedOneByOne) {
    std::mt19937 rng(31);
    for (const std::size_t expected : {std::size_t{0}, std::size_t{1} << 20}) {
        Lines model;
        TKelStrings::RowBatch batch(expected);
        for (int piece = 0; piece < 16; ++piece) {
            const std::size_t first = model.size();
            std::string text;
            std::size_t stray = std::string::npos;
            for (std::size_t i = rng() % 900; i > 0; --i) {
                const std::size_t length = rng() % 50 == 0 ? rng() % 40000 : rng() % 90;
                std::string row(length, static_cast<char>('a' + rng() % 26));
                if (piece % 4 == 3 && i == 7) {
                    stray = text.size();
                    row += piece % 8 == 3 ? "\n" : "\r-";
                }
                model.push_back(row + "\r\n");
                text += model.back();
            }
            const std::size_t taken = batch.AddCrLfRows(text);
            if (stray == std::string::npos) {
                EXPECT_EQ(taken, text.size());
            } else {
                EXPECT_LE(taken, stray);
            }
            // Taken whole rows; the rest goes in cut at each LF.
            std::size_t at = 0;
            for (std::size_t row = first; at < taken; ++row)
                at += model[row].size();
            ASSERT_EQ(at, taken);
            model.resize(first);
            for (std::size_t start = 0; start < text.size();) {
                const std::size_t lf = text.find('\n', start);
                model.push_back(text.substr(start, lf + 1 - start));
                if (start >= taken)
                    batch.AddRow(model.back());
                start = lf + 1;
            }
            model.push_back(RandomRow(rng));
            batch.AddRow(model.back());
        }
        EXPECT_EQ(batch.Count(), model.size());
        TKelStrings list;
        list.Assign(std::move(batch));
        ExpectSame(list, model);
        for (int i = 0; i < 300; ++i) {
            const auto at = static_cast<std::int32_t>(rng() % model.size());
            if (i % 3 == 0) {
                list.Delete(at);
                model.erase(model.begin() + at);
            } else {
                list.Insert(at, model[static_cast<std::size_t>(at) / 2]);
                model.insert(model.begin() + at, model[static_cast<std::size_t>(at) / 2]);
            }
        }
        ExpectSame(list, model);
    }
}

} // namespace
} // namespace qorvex::test
