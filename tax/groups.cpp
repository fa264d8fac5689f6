// The group and restructuring screens: two text records each, packed and
// unpacked by rules/special_records.h.
#include "tax/groups.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/entry_cycle.h"
#include "core/screen_kit.h"
#include "core/section_io.h"
#include "core/section_writer.h"
#include "rules/special_records.h"
#include "runtime/cp850.h"
#include "runtime/text.h"
#include "store/special_sections.h"
#include "store/tables.h"

namespace tav {

using namespace xb::literals;
using rules::GroupData;
using rules::RestructuringData;

namespace {

constexpr std::string_view kAmountPicture = "999,999,999.99";
constexpr std::string_view kIdentifierPicture = "!!!!!!!!!";

// The records of a text section as the screens load them: the deleted ones
// that the lists of the option keep in sight are not data.
std::vector<std::string> liveTexts(Program& p, const std::string& code) {
    xb::WorkArea& carac = p.area(kAreaCarac);
    const bool hidden = carac.hideDeleted();
    carac.setHideDeleted(true);
    std::vector<std::string> texts = TableSections(p).texts(static_cast<int>(p.MNUMERO), code);
    carac.setHideDeleted(hidden);
    return texts;
}

// The two records in place: the first of the section and the next one of
// the same key, each appended when missing.
bool saveTwoRecords(Program& p, std::string_view code, const std::vector<std::string>& texts) {
    return writeSection(p, static_cast<int>(p.MNUMERO), code, static_cast<int>(texts.size()),
                        [&](RecordImage& r, int n) { r.put("TEXTO", xb::Value(texts[static_cast<size_t>(n - 1)])); });
}

// A group of amount fields: the calculator keys bound and their hint shown
// while it is read.
EntryGroup amountGroup(Program& p, std::function<void(xb::Read&)> fields) {
    EntryGroup g(std::move(fields));
    g.aroundRead = [&p](bool reading) {
        if (reading) p.message("[+] Calculadora; [/] Conversor Euros"_cp);
        if (p.amountKeys) p.amountKeys(p, reading);
    };
    return g;
}

}  // namespace

bool F_SOCGRUPO(Program& p) {
    GroupData g;
    EntryScreen s;
    s.draw = [&] {
        F_TITULO(p, "GR");
        g = rules::readGroup(liveTexts(p, "GR"));
    };
    auto identifiers = [&](int first, int last, int col, int firstRow) {
        return [&, first, last, col, firstRow](xb::Read& read) {
            for (int k = first; k <= last; ++k)
                F_GET(read, firstRow + k - first, col, "MNIF" + std::to_string(k), g.identifier[k], kIdentifierPicture);
        };
    };
    s.groups = {
        amountGroup(p, [&](xb::Read& read) { F_GET(read, 6, 64, "MIMPORTE1", g.amount1, kAmountPicture); }),
        identifiers(1, 5, 47, 8),
        identifiers(6, 9, 64, 8),
        amountGroup(p,
                    [&](xb::Read& read) {
                        F_GET(read, 15, 64, "MIMPORTE2", g.amount2, kAmountPicture);
                        F_GET(read, 16, 60, "MNUMERO2", g.number, "999");
                    }),
        identifiers(10, 14, 47, 17),
    };
    s.save = [&] { return saveTwoRecords(p, "GR", rules::groupRecords(g)); };
    return runEntryScreen(p, s);
}

namespace {

void showTypeName(Program& p, const std::string& type) {
    p.screen().write(6, 50, xb::padRight(fusion::typeName(type), 16));
}

}  // namespace

bool F_SOCFUSIO(Program& p) {
    RestructuringData f;
    EntryScreen s;
    s.draw = [&] {
        F_TITULO(p, "FU");
        f = rules::readRestructuring(liveTexts(p, "FU"));
        showTypeName(p, f.type);
    };
    s.groups = {
        [&](xb::Read& read) {
            F_GET(read, 6, 48, "MTIPO", f.type, "!",
                  [&](xb::Get&) { return F_WHEN(p, 1, "[A] Fusión /[B] Escesión /[C] Canje de valores"_cp); },
                  [&](xb::Get&) {
                      if (!F_MENU(p, f.type, fusion::kTypes)) return false;
                      showTypeName(p, f.type);
                      p.message("");
                      return true;
                  });
        },
        [&](xb::Read& read) {
            for (size_t r = 0; r < 2; ++r) {
                const int row = r == 0 ? 9 : 12;
                F_GET(read, row, 8, "MNIF" + std::to_string(r + 1), f.partyId[r], kIdentifierPicture);
                F_GET(read, row, 26, "MNOMBRE" + std::to_string(r + 1), f.partyName[r], "@!");
            }
            F_GET(read, 14, 48, "MFECHA", f.date, "");
        },
        amountGroup(p,
                    [&](xb::Read& read) {
                        F_GET(read, 16, 63, "MIMPORTE1", f.amount1, kAmountPicture);
                        F_GET(read, 17, 63, "MIMPORTE2", f.amount2, kAmountPicture);
                        F_GET(read, 18, 63, "MIMPORTE3", f.amount3, kAmountPicture);
                    }),
    };
    s.save = [&] { return saveTwoRecords(p, "FU", rules::restructuringRecords(f)); };
    return runEntryScreen(p, s);
}

}  // namespace tav
