#pragma once
// Company 12 selected at the declaration menu, as option 6 finds it, and
// what the tests of the accounts data look at: the screens as they stood
// when "q" was typed (a snapshot), the sections as stored and the state of
// the notes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "core/section_io.h"
#include "core/section_writer.h"
#include "core/year_columns.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "store/tables.h"
#include "tests/support/harness.h"
#include "tests/support/screen_snapshots.h"

namespace tav::testing {

class AccountsEntry : public ::testing::Test {
protected:
    static constexpr int kCompany = 12;

    void SetUp() override {
        h.startUpWithoutMenus();
        h.addFinishedCompany(kCompany);
        xb::WorkArea& empre = p().area(kAreaEmpre);
        ASSERT_TRUE(empre.lockRecord());
        empre.put("MUNIC", xb::Value(xb::fromUtf8("SANTA CRUZ DE LA PALMA")));
        empre.unlock();
        p().MREGISLIS = empre.recNo();
        p().MNUMERO = kCompany;
        p().MPANTAMENU = p().screen().saveAll();
        p().setSetting("MMEMLASER", "-");
        p().keyboard().bind('q', [this](std::string_view) { snap(); });
    }
    Program& p() { return h.program(); }

    // Runs a screen or menu with a key script; false when it was still
    // waiting for keys when the script ran out.
    bool run(const std::string& keys, const std::function<void()>& fn) {
        snapshots.clear();
        p().MOPCION = "6";
        return h.run(keys, fn);
    }

    void snap() { snapshots.take(p().screen()); }
    std::string seen(size_t n, int row, int col, int width = 13) const { return snapshots.seen(n, row, col, width); }
    std::string seenRow(size_t n, int row) const { return snapshots.seenRow(n, row); }
    // An amount as the screens show it; zero as a blank figure.
    static std::string shown(int64_t cents) {
        return xb::formatNumber(xb::Amount::fromCents(cents), xb::Picture(kStatementPicture));
    }
    static std::string blankFigure() { return std::string(13, ' '); }
    static xb::Amount cents(int64_t c) { return xb::Amount::fromCents(c); }

    // Stores an amounts section as an earlier save would have (amount k at
    // element k - 1 of each record's list) and marks the notes printed
    // again.
    void storeAmounts(const char* code, const std::vector<std::vector<int64_t>>& records) {
        ASSERT_TRUE(writeSection(p(), kCompany, code, static_cast<int>(records.size()), [&](RecordImage& a, int r) {
            const auto& c = records[static_cast<size_t>(r - 1)];
            for (size_t k = 0; k < c.size(); ++k)
                a.put(amountField(static_cast<int>(k) + 1), xb::Value(xb::Amount::fromCents(c[k])));
        }));
        setState("MEMORIA", "+ ");
    }
    // Stores a text section, one TEXTO (UTF-8) per record.
    void storeTexts(const char* code, const std::vector<std::string>& texts) {
        std::vector<std::string> cp;
        for (const std::string& t : texts) cp.push_back(xb::fromUtf8(t));
        ASSERT_TRUE(writeSection(p(), kCompany, code, static_cast<int>(cp.size()), [&](RecordImage& a, int r) {
            a.put("TEXTO", xb::Value(cp[static_cast<size_t>(r - 1)]));
        }));
        setState("MEMORIA", "+ ");
    }
    void setState(const char* field, const char* value) {
        xb::WorkArea& empre = p().area(kAreaEmpre);
        empre.goTo(static_cast<uint32_t>(p().MREGISLIS));
        ASSERT_TRUE(empre.lockRecord());
        empre.put(field, xb::Value(value));
        empre.unlock();
    }
    std::string state(const char* field) {
        xb::WorkArea& empre = p().area(kAreaEmpre);
        empre.goTo(static_cast<uint32_t>(p().MREGISLIS));
        return empre.text(field);
    }

    std::vector<OneBased<xb::Amount, 70>> storedAmounts(const char* code) {
        return TableSections(p()).amounts(kCompany, code);
    }
    // The TEXTO of each record of a text section, UTF-8, trailing blanks
    // removed.
    std::vector<std::string> storedTexts(const char* code) {
        std::vector<std::string> out;
        for (const std::string& t : TableSections(p()).texts(kCompany, code)) out.push_back(xb::toUtf8(xb::trimRight(t)));
        return out;
    }
    std::vector<std::string> rawTexts(const char* code) { return TableSections(p()).texts(kCompany, code); }

    ProgramHarness h;
    ScreenSnapshots snapshots;
};

}  // namespace tav::testing
