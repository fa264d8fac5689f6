// Feeds arbitrary bytes to the index reader as an .NDX file: opening,
// checking, walking both ways, seeking, and updating it. A damaged file
// must give a FileError, never a crash, an endless loop or a hang.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "runtime/ntx.h"

namespace {

const std::string& scratchFile() {
    static const std::string path = "/tmp/ntx_reader_fuzz." + std::to_string(::getpid()) + ".NDX";
    return path;
}

void exercise(const std::string& path) {
    xb::NtxIndex index = xb::NtxIndex::open(path, xb::Share::Exclusive);
    const size_t keySize = static_cast<size_t>(index.keySize());
    try {
        index.verify();
    } catch (const xb::FileError&) {
    }
    // Walks are bounded by the number of entries a file of this size can
    // hold; going past that would be an endless loop.
    const long limit = 200 * 1024;
    long steps = 0;
    for (bool on = index.goTop(); on && steps < limit; on = index.next()) ++steps;
    if (steps >= limit) std::abort();
    steps = 0;
    for (bool on = index.goBottom(); on && steps < limit; on = index.prev()) ++steps;
    if (steps >= limit) std::abort();
    index.seek(std::string(keySize, 'A'));
    index.seek("");
    // Updates on whatever the file holds.
    for (uint32_t r = 1; r <= 80; ++r) index.insert(std::string(keySize, static_cast<char>('0' + r % 10)), r);
    for (uint32_t r = 1; r <= 80; r += 2) index.remove(std::string(keySize, static_cast<char>('0' + r % 10)), r);
    index.verify();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = scratchFile();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    try {
        exercise(path);
    } catch (const xb::FileError&) {
    }
    ::unlink(path.c_str());
    return 0;
}
