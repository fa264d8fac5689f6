// The index as a B-tree: random inserts and removals against a simple
// model of the index order, seek and cursor semantics, the free-page list,
// and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

#include "runtime/ntx.h"
#include "runtime/ntx_page.h"
#include "tests/runtime/ntx_support.h"

namespace {

using xbtest::TestFolder;

// The index order as a plain list: equal keys in insertion order.
class OrderModel {
public:
    // Places the new entry after every entry with an equal key, so equal keys keep their insertion
    // order. Example: with A/1, B/2, B/3 present, inserting B/4 lands after B/3 and before any C.
    void insert(const std::string& key, uint32_t recno) {
        auto at = std::upper_bound(entries_.begin(), entries_.end(), key,
                                   [](const std::string& k, const xb::NtxEntry& e) { return k < e.key; });
        entries_.insert(at, {key, recno});
    }
    // Matches on key and record number together and erases only the first match; returns false
    // when the pair is absent, as the index's remove is expected to.
    bool remove(const std::string& key, uint32_t recno) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const xb::NtxEntry& e) { return e.key == key && e.recno == recno; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    // Index of the first entry whose key starts at or after `prefix`.
    size_t lowerBound(const std::string& prefix) const {
        // Compares only the first prefix.size() characters of each key, so every key starting with
        // the prefix counts as equal to it. Example: keys "Aa", "Ba", "Cb" and prefix "B" give 1.
        // An empty prefix always gives 0.
        return static_cast<size_t>(
            std::lower_bound(entries_.begin(), entries_.end(), prefix,
                             [](const xb::NtxEntry& e, const std::string& p) {
                                 return e.key.compare(0, p.size(), p) < 0;
                             }) -
            entries_.begin());
    }
    const std::vector<xb::NtxEntry>& entries() const { return entries_; }

private:
    std::vector<xb::NtxEntry> entries_;
};

// Checks the index against the model three ways: its own structure check, the full entry list, and
// a cursor walk forward and then back.
void expectSameOrder(xb::NtxIndex& index, const OrderModel& model, const std::string& when) {
    index.verify();
    std::vector<xb::NtxEntry> got = index.entries();
    const auto& want = model.entries();
    ASSERT_EQ(got.size(), want.size()) << when;
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].key, want[i].key) << when << ", position " << i;
        ASSERT_EQ(got[i].recno, want[i].recno) << when << ", position " << i;
    }
    // The cursor walks the same entries both ways.
    size_t i = 0;
    // Counts i up to the model's size so the backward walk can count it down again.
    for (bool on = index.goTop(); on; on = index.next(), ++i) ASSERT_EQ(index.recno(), want[i].recno) << when;
    ASSERT_EQ(i, want.size()) << when;
    for (bool on = index.goBottom(); on; on = index.prev()) {
        ASSERT_GT(i, 0u) << when;
        ASSERT_EQ(index.recno(), want[--i].recno) << when;
        // Ends the backward walk on the first entry, so the result does not rest on what prev()
        // returns there.
        if (i == 0) break;
    }
}

struct Shape {
    const char* name;
    int keySize;     // 100 gives 8 keys a page: deep trees from a few hundred keys
    // Number of random steps. The initial build uses a quarter of this many keys, and the full
    // order check runs every eighth of it.
    int operations;
    int alphabet;    // distinct leading characters: few means long runs of equal keys
    // Passed to create, so each shape runs with the index opened exclusive or shared.
    xb::Share share;
};

// Shown by its name, not by the bytes of the structure.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class RandomUpdates : public ::testing::TestWithParam<Shape> {};

TEST_P(RandomUpdates, MatchTheModel) {
    const Shape s = GetParam();
    TestFolder dir;
    // A fixed seed makes every run of a shape replay the same operations. The two key-size-100
    // shapes share a seed but draw from different alphabets.
    std::mt19937 rng(20171231u + static_cast<unsigned>(s.keySize));
    // Only the first two characters vary and the rest are spaces. That gives at most alphabet
    // times 3 distinct keys. Example: WideManyDuplicates has 9 keys over 6000 operations, so runs
    // of equal keys are long.
    auto randomKey = [&] {
        std::string k(static_cast<size_t>(s.keySize), ' ');
        k[0] = static_cast<char>('A' + rng() % s.alphabet);
        if (s.keySize > 1) k[1] = static_cast<char>('a' + rng() % 3);
        return k;
    };
    // Start from a fresh build of some keys, then update.
    OrderModel model;
    std::vector<xb::NtxEntry> initial;
    uint32_t nextRecno = 1;
    // Record numbers rise with position, but the keys come unsorted. The model gets the same
    // entries with equal keys in record-number order, the order a fresh build must give.
    for (int i = 0; i < s.operations / 4; ++i) initial.push_back({randomKey(), nextRecno++});
    std::vector<xb::NtxEntry> sorted = initial;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    for (const auto& e : sorted) model.insert(e.key, e.recno);
    xb::NtxIndex index = xb::NtxIndex::create(dir.file("R.NDX"), {"KEY", s.keySize, 0}, initial, s.share);
    expectSameOrder(index, model, "after the build");

    for (int op = 0; op < s.operations; ++op) {
        // Dice 0–5 insert (60%), 6–8 remove (30%) and 9 changes a key (10%). An empty model forces
        // an insert, since the other two need a live entry.
        const auto dice = rng() % 10;
        // A reference to the model's vector, so it follows every later change to the model.
        const auto& live = model.entries();
        if (dice < 6 || live.empty()) {
            std::string k = randomKey();
            index.insert(k, nextRecno);
            model.insert(k, nextRecno++);
        } else if (dice < 9) {
            // Copied by value, because model.remove erases the element it was taken from.
            xb::NtxEntry victim = live[rng() % live.size()];
            ASSERT_TRUE(index.remove(victim.key, victim.recno));
            model.remove(victim.key, victim.recno);
            ASSERT_FALSE(index.remove(victim.key, victim.recno)) << "removed twice";
        } else {
            xb::NtxEntry changed = live[rng() % live.size()];
            std::string k = randomKey();
            // Changing to the same key must still succeed. The model is left alone then, because
            // such an entry keeps its place. A new key moves the entry to the end of its new run,
            // which the model's insert reproduces.
            ASSERT_TRUE(index.replace(changed.key, k, changed.recno));
            if (k != changed.key) {  // an unchanged key keeps its place
                model.remove(changed.key, changed.recno);
                model.insert(k, changed.recno);
            }
        }
        // Also runs at operation 0. The divisor is 187 or 750 for these shapes.
        if (op % (s.operations / 8) == 0) expectSameOrder(index, model, "after operation " + std::to_string(op));
        // Seek lands on the first key with the prefix, or softly past it.
        if (op % 97 == 0) {
            // Draws from one letter past the alphabet too. That letter is above every key's first
            // character, so the past-the-end case gets exercised. Example: alphabet 6 draws
            // 'A'..'G', and 'G' always gives EOF.
            std::string prefix(1, static_cast<char>('A' + rng() % (s.alphabet + 1)));
            size_t at = model.lowerBound(prefix);
            bool found = index.seek(prefix);
            if (at == live.size()) {
                EXPECT_TRUE(index.eof());
                EXPECT_FALSE(found);
            } else {
                EXPECT_EQ(index.recno(), live[at].recno);
                // seek reports found only when the entry it lands on starts with the prefix.
                // Otherwise it sits on the next greater key.
                EXPECT_EQ(found, live[at].key.compare(0, 1, prefix) == 0);
            }
        }
    }
    // Remove everything: the tree shrinks back to one empty leaf.
    std::vector<xb::NtxEntry> rest = model.entries();
    // Uses the same generator, so the removal order is also repeatable.
    std::shuffle(rest.begin(), rest.end(), rng);
    for (const auto& e : rest) {
        ASSERT_TRUE(index.remove(e.key, e.recno));
        model.remove(e.key, e.recno);
    }
    expectSameOrder(index, model, "after removing everything");
    // An emptied index has no first entry and the cursor is at EOF.
    EXPECT_FALSE(index.goTop());
    EXPECT_TRUE(index.eof());
}

INSTANTIATE_TEST_SUITE_P(Shapes, RandomUpdates,
                         ::testing::Values(Shape{"DeepExclusive", 100, 1500, 6, xb::Share::Exclusive},
                                           Shape{"DeepShared", 100, 1500, 26, xb::Share::Shared},
                                           Shape{"WideManyDuplicates", 5, 6000, 3, xb::Share::Exclusive},
                                           Shape{"WideShared", 3, 6000, 26, xb::Share::Shared}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A small index of "K<n>" keys built fresh: K01..K40 with two records each.
xb::NtxIndex smallIndex(const TestFolder& dir, xb::Share share = xb::Share::Exclusive) {
    // Key K<n> gets record numbers 2n-1 and 2n. Example: K07 holds 13 and 14, and K40 holds 79 and
    // 80. The cursor tests below rely on these numbers.
    std::vector<xb::NtxEntry> entries;
    uint32_t recno = 1;
    for (int n = 1; n <= 40; ++n)
        for (int twice = 0; twice < 2; ++twice) {
            // Three characters plus the terminating NUL.
            char key[4];
            std::snprintf(key, sizeof key, "K%02d", n);
            entries.push_back({key, recno++});
        }
    return xb::NtxIndex::create(dir.file("S.NDX"), {"KEY", 3, 0}, entries, share);
}

// A split removes half a page from its front in one pass; the offset table
// must come out as removing the entries one by one leaves it, so that the
// page's bytes stay what the other runtimes write.
TEST(NtxPageEdits, RemovingTheFrontInOnePassLeavesTheSameBytes) {
    // Key size 5 with item size key size plus 8, built the same way the fixture page comparison
    // builds its shape.
    const xb::NtxPageShape shape{5, 13, xb::ntxMaxKeys(5)};
    std::mt19937 rng(5);
    for (int round = 0; round < 200; ++round) {
        xb::NtxPage page(shape, 1024);
        page.makeEmpty();
        // A full or partly full page whose items were written in a scattered order.
        const int count = 1 + static_cast<int>(rng() % static_cast<unsigned>(shape.maxKeys));
        for (int i = 0; i < count; ++i) {
            char key[6];
            std::snprintf(key, sizeof key, "%05u", static_cast<unsigned>(rng() % 100000));
            // Each item is written at a random position. The order items sit in memory then
            // differs from the order in the offset table, which is what removeFront must keep
            // byte-exact.
            page.insertAt(static_cast<int>(rng() % static_cast<unsigned>(page.count() + 1)), 0,
                          static_cast<uint32_t>(i + 1), key);
        }
        // Anything from none to the whole page, so both extremes are covered.
        const int n = static_cast<int>(rng() % static_cast<unsigned>(count + 1));
        // A copy of the page, trimmed by single-entry removals as the reference result.
        xb::NtxPage oneByOne = page;
        for (int i = 0; i < n; ++i) oneByOne.removeAt(0);
        page.removeFront(n);
        ASSERT_EQ(std::memcmp(page.data(), oneByOne.data(), xb::kNtxBlockSize), 0)
            << "round " << round << ": " << n << " of " << count << " entries removed";
    }
}

TEST(NtxCursor, SeekExactPrefixAndPastTheEnd) {
    TestFolder dir;
    xb::NtxIndex index = smallIndex(dir);
    struct Case {
        const char* key;
        bool found;
        uint32_t recno;  // 0: EOF
    } cases[] = {
        {"K07", true, 13},  // first of the run
        {"K1", true, 19},   // prefix: first key starting with it (K10)
        {"K", true, 1},
        {"K405", true, 79},  // longer than the key: compared on the key size
        {"K00", false, 1},   // soft seek: on the next greater key
        {"K075", true, 13},
        {"J", false, 1},
        {"K41", false, 0},   // past the end
        {"L", false, 0},
        {"", true, 1},
    };
    // EOF holds exactly when no record is expected, so a seek past the end leaves recno() at 0.
    for (const Case& c : cases) {
        EXPECT_EQ(index.seek(c.key), c.found) << c.key;
        EXPECT_EQ(index.recno(), c.recno) << c.key;
        EXPECT_EQ(index.eof(), c.recno == 0) << c.key;
    }
}

TEST(NtxCursor, MovesStopAtTheEnds) {
    TestFolder dir;
    xb::NtxIndex index = smallIndex(dir);
    EXPECT_FALSE(index.next()) << "no position yet";
    ASSERT_TRUE(index.goBottom());
    EXPECT_EQ(index.recno(), 80u);
    EXPECT_FALSE(index.next());
    EXPECT_TRUE(index.eof());
    EXPECT_FALSE(index.next()) << "stays at EOF";
    EXPECT_TRUE(index.prev()) << "from EOF back to the last key";
    EXPECT_EQ(index.recno(), 80u);
    ASSERT_TRUE(index.goTop());
    EXPECT_FALSE(index.prev());
    EXPECT_FALSE(index.eof()) << "before the first key the cursor stays on it";
    EXPECT_EQ(index.recno(), 1u);
    // K20 holds records 39 and 40, so the next entry is K21's first record, 41.
    EXPECT_TRUE(index.seekEntry("K20", 40));
    EXPECT_TRUE(index.next());
    EXPECT_EQ(index.recno(), 41u);
    // Record 41 belongs to K21, so there is no K20/41 entry; the failed seek leaves the cursor at
    // EOF.
    EXPECT_FALSE(index.seekEntry("K20", 41));
    EXPECT_TRUE(index.eof());
}

TEST(NtxCursor, KeepsItsEntryAcrossUpdates) {
    TestFolder dir;
    xb::NtxIndex index = smallIndex(dir);
    // K10 holds records 19 and 20; the cursor starts on the second.
    ASSERT_TRUE(index.seekEntry("K10", 20));
    // Enough inserts before the cursor to split pages under it.
    for (uint32_t r = 100; r < 300; ++r) index.insert("K05", r);
    EXPECT_EQ(index.recno(), 20u);
    EXPECT_TRUE(index.next());
    EXPECT_EQ(index.recno(), 21u);
    EXPECT_TRUE(index.prev());
    EXPECT_TRUE(index.prev());
    EXPECT_EQ(index.recno(), 19u);
    // The entry under the cursor goes away: moves continue from its place.
    ASSERT_TRUE(index.remove("K10", 19));
    // Record 19 was removed while the cursor was on it. next still arrives at 20, the entry after
    // 19's old place.
    EXPECT_TRUE(index.next());
    EXPECT_EQ(index.recno(), 20u);
    ASSERT_TRUE(index.remove("K10", 20));
    // Record 20 was removed under the cursor. prev goes to the entry before it, K09's second
    // record, 18.
    EXPECT_TRUE(index.prev());
    EXPECT_EQ(index.key(), "K09");
    EXPECT_EQ(index.recno(), 18u);
    // A changed key takes the cursor along to the end of its new run.
    ASSERT_TRUE(index.replace("K09", "K03", 18));
    EXPECT_EQ(index.recno(), 18u);
    EXPECT_EQ(index.key(), "K03");
    EXPECT_TRUE(index.next());
    EXPECT_EQ(index.key(), "K04");
    EXPECT_EQ(index.recno(), 7u);
}

TEST(NtxFreePages, FreedPagesAreReused) {
    TestFolder dir;
    std::string path = dir.file("F.NDX");
    std::vector<xb::NtxEntry> none;
    // Key size 100 gives few keys a page, so 400 keys span many pages.
    xb::NtxIndex index = xb::NtxIndex::create(path, {"KEY", 100, 0}, none);
    auto key = [](uint32_t i) {
        std::string k(100, ' ');
        // snprintf writes seven digits and a NUL at position 7. The next line puts back the space
        // the NUL replaced.
        std::snprintf(k.data(), 8, "%07u", i);
        k[7] = ' ';
        return k;
    };
    for (uint32_t i = 1; i <= 400; ++i) index.insert(key(i), i);
    // Flushed so the file size measured next includes every page written.
    index.flush();
    const auto peak = std::filesystem::file_size(path);
    for (uint32_t i = 1; i <= 400; ++i) ASSERT_TRUE(index.remove(key(i), i));
    EXPECT_NE(index.header().freePage, 0u);
    for (uint32_t i = 1; i <= 400; ++i) index.insert(key(i), i);
    index.verify();
    // Reinserting the same keys after freeing every page must not grow the file, so the pages come
    // from the free list.
    EXPECT_EQ(std::filesystem::file_size(path), peak);
    EXPECT_EQ(index.keyCount(), 400u);
    index.close();
    // The free list survives reopening.
    xb::NtxIndex again = xb::NtxIndex::open(path, xb::Share::Exclusive);
    // Removes the odd-numbered keys, half of the 400, through the reopened file.
    for (uint32_t i = 1; i <= 400; i += 2) ASSERT_TRUE(again.remove(key(i), i));
    again.verify();
    EXPECT_EQ(again.keyCount(), 200u);
}

TEST(NtxCreate, RefusesKeysOfTheWrongSize) {
    TestFolder dir;
    std::vector<xb::NtxEntry> entries = {{"AB", 1}};
    // The entry's key has 2 bytes where the description says 3.
    EXPECT_THROW(xb::NtxIndex::create(dir.file("X.NDX"), {"KEY", 3, 0}, entries), std::invalid_argument);
    EXPECT_THROW(xb::NtxIndex::create(dir.file("X.NDX"), {"KEY", 0, 0}, {}), std::invalid_argument);
    xb::NtxIndex index = smallIndex(dir);
    // A 2-byte key passed to an index of 3-byte keys.
    EXPECT_THROW(index.insert("K1", 5), std::invalid_argument);
}

// ---- damaged files ---------------------------------------------------------

std::string put16(std::string bytes, size_t at, uint16_t v) {
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>(v >> 8);
    return bytes;
}
// Same as put16, for four bytes.
std::string put32(std::string bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(NtxDamaged, ClearErrorsNamingTheFile) {
    TestFolder dir;
    // A two-level reference index: root at 47104, leaves from 1024.
    const std::string good = xbtest::readFile(xbtest::fixture("SOCCARAC_MIDB.NDX"));
    // Offsets of the root page and the first leaf in the reference file.
    const size_t root = 47104, leaf = 1024;
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "shorter than its 1024-byte header"},
        {"cut header", good.substr(0, 500), "shorter than its 1024-byte header"},
        {"key size 0", put16(good, 14, 0), "key size"},
        {"item size", put16(good, 12, 99), "item size"},
        {"max keys", put16(good, 18, 200), "max keys"},
        {"root not a page", put32(good, 4, 1000), "root page offset"},
        {"root past the end", put32(good, 4, 1024 * 1000), "beyond the end"},
        {"cut pages", good.substr(0, 47104 + 100), "cut short"},
        {"too many keys", put16(good, root, 67), "more than the maximum"},
        {"slot twice", put16(good, root + 4, 136), "listed twice"},
        {"slot outside", put16(good, root + 2, 1020), "not an item slot"},
        {"child not a page", put32(good, root + 136, 1500), "not a page"},
        {"cycle", put32(good, root + 136, static_cast<uint32_t>(root)), "cyclic"},
        {"mixed page", put32(good, leaf + 136, 2048), "mixes leaf and branch"},
        {"unterminated expression", [&] {
             std::string b = good;
             // Fills bytes 22 to 277 with no NUL, so the expression has no terminator.
             for (size_t i = 22; i < 278; ++i) b[i] = 'X';
             return b;
         }(), "expression not terminated"},
    };
    for (const Case& c : cases) {
        // Every case reuses one path, and writeFile replaces what the last case left there.
        std::string path = dir.file(std::string("BAD") + ".NDX");
        xbtest::writeFile(path, c.bytes);
        // Opening, checking and walking both ways must raise a FileError somewhere. A case that
        // gets through all of it is reported as accepted.
        try {
            xb::NtxIndex index = xb::NtxIndex::open(path, xb::Share::Exclusive);
            index.verify();
            index.goTop();
            while (index.next()) {
            }
            index.goBottom();
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const xb::FileError& e) {
            std::string msg = e.what();
            // The message must name the file, the specific problem and the remedy.
            EXPECT_NE(msg.find(path), std::string::npos) << c.name << ": " << msg;
            EXPECT_NE(msg.find(c.says), std::string::npos) << c.name << ": " << msg;
            EXPECT_NE(msg.find("Restaurar Indices"), std::string::npos) << c.name << ": says what to do: " << msg;
        }
    }
}

TEST(NtxFlags, OrdersWeDoNotKeepAreRefused) {
    TestFolder dir;
    const std::string good = xbtest::readFile(xbtest::fixture("SOCTEXTO.NDX"));
    std::string path = dir.file("FLAGS.NDX");
    std::string descending = good, unique = good, withFor = good;
    // Each copy changes one header byte or field, taken from its variable name: descending, unique
    // or a FOR condition.
    descending[280] = 1;
    unique[278] = 1;
    withFor.replace(282, 3, "A=1");  // the byte after it is already NUL
    xbtest::writeFile(path, descending);
    // The descending order is refused even read-only.
    EXPECT_THROW(xb::NtxIndex::open(path, xb::Share::Shared, true), xb::FileError);
    for (const std::string& bytes : {unique, withFor}) {
        xbtest::writeFile(path, bytes);
        // Unique and FOR orders are refused for writing, yet open read-only with all 40 keys
        // readable.
        EXPECT_THROW(xb::NtxIndex::open(path, xb::Share::Shared), xb::FileError);
        xb::NtxIndex readOnly = xb::NtxIndex::open(path, xb::Share::Shared, true);
        EXPECT_EQ(readOnly.keyCount(), 40u);
    }
}

TEST(NtxDamaged, PagesSharedByTwoParentsAreFound) {
    TestFolder dir;
    std::string bytes = xbtest::readFile(xbtest::fixture("SOCCARAC_MIDB.NDX"));
    // Root entry 1 points at the same leaf as entry 0.
    bytes = put32(bytes, 47104 + 136 + 13, 1024);
    std::string path = dir.file("TWICE.NDX");
    xbtest::writeFile(path, bytes);
    xb::NtxIndex index = xb::NtxIndex::open(path, xb::Share::Exclusive);
    // Opening still succeeds; only the structure check notices the leaf reached from two parents.
    EXPECT_THROW(index.verify(), xb::FileError);
}

}  // namespace
