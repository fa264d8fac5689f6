// Feeds arbitrary bytes to every parser of text values: code page
// conversion, VAL, decimal and numeric-field text, dates, pictures and DOS
// paths. None may crash, hang or break its round trip.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/cp850.h"
#include "runtime/date.h"
#include "runtime/number.h"
#include "runtime/paths.h"
#include "runtime/picture.h"
#include "runtime/text.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);

    check(xb::fromUtf8(xb::toUtf8(in)) == in);
    (void)xb::toUtf8(xb::fromUtf8(in));

    try {
        const xb::Decimal v = xb::val(in);
        check(xb::val(v.toString()) == v);
    } catch (const std::overflow_error&) {
    }
    if (const auto d = xb::Decimal::parse(in)) check(*xb::Decimal::parse(d->toString()) == *d);
    for (int dec : {0, 2, 6}) {
        if (const auto d = xb::parseNumericField(in, dec)) {
            try {
                check(*xb::parseNumericField(xb::formatNumericField(*d, 20, dec), dec) == *d);
            } catch (const xb::DataWidthError&) {
            }
        }
    }

    const xb::DateFormat formats[] = {
        {"dd-mm-yy", false, 1920}, {"dd-mm-yy", true, 1920}, {"ddmmyy", false, 1920}};
    for (const auto& fmt : formats)
        if (const auto d = xb::parseDate(in, fmt); d && !d->empty())
            check(xb::parseDate(xb::dtoc(*d, fmt), fmt)->year() % 100 == d->year() % 100);
    if (const auto d = xb::tryStod(in); d && !d->empty()) check(xb::dtos(*d).size() == 8);

    // The first bytes are a picture, the rest a value to format with it.
    const size_t cut = size ? data[0] % (size + 1) : 0;
    const xb::Picture picture(in.substr(0, cut));
    const std::string_view rest = in.substr(cut);
    const std::string text = xb::formatText(rest, picture);
    if (picture.hasMask()) check(text.size() == size_t(picture.width()));
    if (const auto d = xb::Decimal::parse(rest)) {
        const std::string n = xb::formatNumber(*d, picture);
        if (picture.hasMask()) check(n.size() == size_t(picture.width()));
    }
    // ... and the same first bytes as a date pattern.
    const xb::DateFormat own{std::string(in.substr(0, cut)), (size & 1) != 0, 1920};
    if (const auto d = xb::parseDate(rest, own)) (void)xb::dtoc(*d, own);
    (void)xb::dtoc(xb::Date::fromYmd(2017, 12, 31), own);
    for (int i = -1; i <= picture.width(); ++i) {
        (void)picture.accepts(i, 'a', 'N');
        (void)picture.nextEditable(i);
        (void)picture.previousEditable(i);
    }

    try {
        const xb::DosDrive drive("/nonexistent-fuzz-drive/TAVI17");
        const auto host = drive.resolve(in);
        check(host.string().rfind("/nonexistent-fuzz-drive", 0) == 0);
    } catch (const xb::PathError&) {
    }
    return 0;
}
