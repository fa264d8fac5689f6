// INDEX ON over a table: every record's key, deleted ones included, equal
// keys in record order, also for records an exclusive table has not written
// to its file yet.
#include <gtest/gtest.h>

#include "runtime/table_index.h"
#include "tests/runtime/test_folder.h"

namespace {

TEST(TableIndex, IndexesEveryRecordIncludingUnwrittenAppends) {
    xbtest::TestFolder dir;
    xb::Table t = xb::Table::create(dir.file("T.DBF"), {{"EMPRESA", 'N', 3, 0, 0}, {"APARTADO", 'C', 2, 0, 0}});
    xb::Record r = t.blankRecord();
    const uint32_t n = 30000;  // several read slices
    for (uint32_t i = 1; i <= n; ++i) {
        r.setScaled(1, static_cast<int64_t>(i % 7), 0);
        r.setText(2, i % 2 ? "B " : "A1");
        ASSERT_NE(t.append(r), 0u);
    }
    t.setDeleted(5, true);
    xb::KeyExpression key = xb::KeyExpression::compile("str(EMPRESA,3)+APARTADO", t.schema());
    xb::NtxIndex index = xb::indexTable(t, dir.file("T.NDX"), key.text());
    index.verify();
    std::vector<xb::NtxEntry> all = index.entries();
    ASSERT_EQ(all.size(), n);
    for (size_t i = 1; i < all.size(); ++i) {
        ASSERT_LE(all[i - 1].key, all[i].key);
        if (all[i - 1].key == all[i].key) {
            ASSERT_LT(all[i - 1].recno, all[i].recno) << "equal keys in record order";
        }
    }
    for (const auto& e : all) ASSERT_EQ(e.key, key.evaluate(t.read(e.recno).bytes()));
}

}  // namespace
