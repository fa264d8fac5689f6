// Everything the console reads from outside: terminal bytes, key scripts and
// colour strings. None of them may crash or leave bytes undecided.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "runtime/colour.h"
#include "runtime/headless_backend.h"
#include "runtime/key_decoder.h"
#include "runtime/screen.h"
#include "runtime/terminal_caps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The built-in sequences alone, and after the Linux console's own ones
    // (which differ most from the built-in xterm ones).
    static const xb::TerminalCaps linux = xb::TerminalCaps::load("linux");
    for (xb::KeyDecoder decoder : {xb::KeyDecoder(), xb::KeyDecoder(linux.keys())}) {
        for (size_t at = 0; at < bytes.size(); at += 3) {
            decoder.feed(bytes.substr(at, 3));
            while (decoder.next()) {
            }
        }
        while (decoder.flush()) {
        }
        if (decoder.hasPartial()) __builtin_trap();
    }

    try {
        xb::parseKeyScript(bytes);
    } catch (const std::invalid_argument&) {
    }

    xb::Screen screen;
    screen.setColour(bytes);
    screen.box(static_cast<int>(size % 30) - 3, static_cast<int>(size % 90) - 5, 20, 85, bytes);
    screen.write(3, 70, bytes);
    (void)xb::dumpText(screen);
    return 0;
}
