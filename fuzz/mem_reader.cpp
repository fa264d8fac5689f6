// libFuzzer target for the memory-file reader: any bytes as a .MEM file.
// Parsing and decoding every variable must either work or throw FileError;
// anything else (a crash, another exception, a sanitizer report) is a bug.
#include <cstdint>
#include <string>

#include "runtime/memfile.h"
#include "runtime/os_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        xb::MemImage img = xb::MemFile::parse(bytes, "fuzz.mem");
        xb::Variables vars;
        for (const xb::MemEntry& e : img.entries) vars.set(e.name, xb::MemFile::decode(e, "fuzz.mem"));
        // What was read must save again.
        std::vector<xb::MemEntry> again;
        for (const std::string& name : vars.names()) {
            if (name.size() <= 10) again.push_back(xb::MemFile::encode(name, vars.get(name)));
        }
        (void)xb::MemFile::serialize(again);
    } catch (const xb::FileError&) {
    }
    return 0;
}
