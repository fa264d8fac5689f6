#pragma once
// Company 12 selected at the declaration menu, as the statement options
// find it, and what their tests look at: the screens as they stood at each
// confirmation prompt ("q" in a key script takes a snapshot) and the
// section records as stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"
#include "tests/support/screen_snapshots.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "statements/amount_columns.h"
#include "core/section_writer.h"
#include "core/section_io.h"
#include "store/tables.h"

namespace tav::testing {

class StatementEntry : public ::testing::Test {
protected:
    static constexpr int kCompany = 12;

    void SetUp() override {
        h.startUpWithoutMenus();
        h.addFinishedCompany(kCompany);
        p().MNUMERO = kCompany;
        p().keyboard().bind('q', [this](std::string_view) { snap(); });
    }
    Program& p() { return h.program(); }
    Workspace& ws() { return p().ws; }

    // Runs an option; false when it was still waiting for keys.
    bool run(void (*option)(Program&), const std::string& keys) {
        snapshots.clear();
        p().MOPCION = "2";  // the menu leaves the option's key there, never "-"
        return h.run(keys, [&] { option(p()); });
    }

    void snap() { snapshots.take(p().screen()); }
    // `width` characters at (row, col) of snapshot `n` (0-based), UTF-8.
    std::string seen(size_t n, int row, int col, int width = 13) const { return snapshots.seen(n, row, col, width); }
    // An amount as the statements show it.
    static std::string shown(int64_t cents, std::string_view picture = kStatementPicture) {
        return xb::formatNumber(xb::Amount::fromCents(cents), xb::Picture(picture));
    }

    // Stores a section as an earlier save would have, then reloads the
    // workspace from the tables and marks the company finished again.
    void store(const char* code, const std::vector<std::vector<int64_t>>& records) {
        ASSERT_TRUE(writeSection(p(), kCompany, code, static_cast<int>(records.size()), [&](RecordImage& a, int r) {
            const auto& cents = records[static_cast<size_t>(r - 1)];
            for (size_t k = 0; k < cents.size(); ++k)
                a.put(amountField(static_cast<int>(k) + 1), xb::Value(xb::Amount::fromCents(cents[k])));
        }));
        F_DATOSINI(p(), kCompany);
        for (const char* f : {"ESTADO", "CUENTA", "MEMORIA"}) setState(f, "+ ");
    }
    void setState(const char* field, const char* value) {
        xb::WorkArea& empre = p().areas.select(kAreaEmpre);
        ASSERT_TRUE(empre.lockRecord());
        empre.put(field, xb::Value(value));
        empre.unlock();
    }
    std::string state(const char* field) { return p().area(kAreaEmpre).text(field); }

    // The records of a section as stored, amount k at element k.
    std::vector<OneBased<xb::Amount, 70>> stored(const char* code) {
        return TableSections(p()).amounts(kCompany, code);
    }
    static xb::Amount cents(int64_t c) { return xb::Amount::fromCents(c); }

    ProgramHarness h;
    ScreenSnapshots snapshots;
};

}  // namespace tav::testing
