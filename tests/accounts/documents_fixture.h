#pragma once
// Company 12 with its identification and registry data, as the pages of
// the accounts find it, and the three ways a run sends those pages: the
// screen, the printer and the text file for the viewer.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/accounts/accounts_fixture.h"
#include "tests/support/listing_runs.h"

namespace tav::testing {

class AccountsDocuments : public AccountsEntry {
protected:
    void SetUp() override {
        AccountsEntry::SetUp();
        xb::WorkArea& empre = p().area(kAreaEmpre);
        empre.goTo(static_cast<uint32_t>(p().MREGISLIS));
        ASSERT_TRUE(empre.lockRecord());
        const std::pair<const char*, const char*> fields[] = {
            {"NOMBRE", "TALLERES LA PALMA, S.L."}, {"NIF", "B38123456"},   {"CODIGPOS", "38700"},
            {"CODIGVIA", "CL"},                     {"NOMBRVIA", "REAL"},    {"NUMERVIA", "12"},
            {"PROVI", "S.C. DE TENERIFE"},    {"CNAE", "4520"},        {"TOMO", "1234"},
            {"FOLIO", "56"},                        {"HOJA", "TF-7890"},
        };
        for (const auto& [field, value] : fields) empre.put(field, xb::Value(xb::fromUtf8(value)));
        empre.put("PERFIN", xb::Value(xb::Date::fromYmd(2017, 12, 31)));
        empre.unlock();
    }

    // Runs a page with a key script; false when it was still waiting for
    // keys when the script ran out. The run's output target stays as set.
    bool run(const std::string& keys, const std::function<void()>& fn) {
        snapshots.clear();
        return h.run(keys, fn);
    }

    void screenRun() { testing::screenListing(p()); }

    // Runs `page` into a text file as a printed run to the viewer would and
    // gives the file's lines (CR LF taken off), converted to UTF-8.
    std::vector<std::string> printedLines(const std::function<void()>& page) {
        const std::filesystem::path file = h.work() / "PAGINA.TXT";
        testing::textFileListing(p(), file);
        page();
        testing::endListing(p());
        return fileLines(file);
    }

    // A file of the viewer's: ISO 8859-1 lines ending in CR LF, as UTF-8.
    static std::vector<std::string> fileLines(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> lines(1);
        for (size_t i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                lines.emplace_back();
                ++i;
            } else if (byte < 0x80) {
                lines.back() += static_cast<char>(byte);
            } else {
                lines.back() += static_cast<char>(0xC0 | (byte >> 6));
                lines.back() += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
        return lines;
    }

    // Stores the administrators list: one (first record, second record)
    // pair per person, UTF-8.
    void storeAdministrators(const std::vector<std::pair<std::string, std::string>>& persons) {
        std::vector<std::string> records;
        for (const auto& [first, second] : persons) {
            records.push_back(first);
            records.push_back(second);
        }
        storeTexts("I4", records);
    }
    // A first record: name, post code and the signing flags of the
    // certificate (position 49) and of the accounts (51).
    static std::string administrator(const std::string& name, char post, bool certificate, bool accounts) {
        std::string r = xb::padRight("12345678Z", 10) + xb::padRight(name, 35) + "F";
        r += post;
        r += ' ';
        r += certificate ? '+' : ' ';
        r += ' ';
        r += accounts ? '+' : ' ';
        return r;
    }
    // A second record: appointment date, duration, volume, folio, number.
    static std::string appointment(const std::string& date, const std::string& years, const std::string& volume,
                                   const std::string& folio, const std::string& number) {
        return xb::padRight(date, 8) + xb::padRight(years, 2) + std::string(15, ' ') + xb::padRight(volume, 5) +
               xb::padRight(folio, 5) + number;
    }
};

}  // namespace tav::testing
