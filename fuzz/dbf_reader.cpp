// libFuzzer target for the DBF reader: any bytes as a table file. Opening,
// reading every record and every field as its type must either work or
// throw FileError / DataError; anything else (a crash, another exception,
// a sanitizer report) is a bug.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/dbf.h"

namespace {

std::string scratchPath() {
    static const std::string path = "/tmp/dbf_reader_fuzz_" + std::to_string(::getpid()) + ".dbf";
    return path;
}

void exercise(const std::string& path) {
    xb::Table t = xb::Table::open(path, xb::Share::Shared, /*readOnly=*/true);
    uint32_t count = std::min<uint32_t>(t.recordCount(), 200);
    xb::Record r = t.blankRecord();
    for (uint32_t recno = 1; recno <= count + 1; ++recno) {
        try {
            t.read(recno, r);
        } catch (const xb::FileError&) {
            continue;  // past the end
        }
        (void)r.deleted();
        for (int i = 1; i <= t.fieldCount(); ++i) {
            (void)r.raw(i);
            (void)r.value(i);
            (void)r.number(i);
        }
    }
    (void)t.lastUpdate();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = scratchPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    try {
        exercise(path);
    } catch (const xb::FileError&) {
    } catch (const xb::DataError&) {
    }
    return 0;
}
