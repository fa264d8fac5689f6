// Cost of showing the screen: a full redraw against the usual case, where a
// wait for a key follows a change of a field or a message line.
#include <benchmark/benchmark.h>

#include "runtime/cp850.h"
#include "runtime/screen.h"
#include "runtime/terminal_backend.h"

namespace {

using namespace xb::literals;

xb::Screen busyScreen() {
    xb::Screen s;
    s.setColour("N/W,GR+/B+,,,W/B");
    s.clear();
    s.setColour("B/W,GR+/B+,,,W/B");
    s.box(2, 0, 4, 79, "╔═╗║╝═╚║░"_cpv);
    s.setColour("N/W,GR+/B+,,,W/B");
    for (int row = 5; row <= 21; ++row) s.write(row, 1, "Inmovilizado intangible . . . . . . . .  99,999,999.99  Año"_cpv);
    return s;
}

void BM_FullRedraw(benchmark::State& state) {
    const xb::Screen s = busyScreen();
    for (auto _ : state) benchmark::DoNotOptimize(xb::renderScreen(s, s, true));
}
BENCHMARK(BM_FullRedraw);

void BM_OneFieldChanged(benchmark::State& state) {
    const xb::Screen before = busyScreen();
    xb::Screen after = before;
    after.write(12, 42, "12,345,678.90", xb::ColourSlot::Enhanced);
    for (auto _ : state) benchmark::DoNotOptimize(xb::renderScreen(before, after, false));
}
BENCHMARK(BM_OneFieldChanged);

void BM_SaveRestoreWindow(benchmark::State& state) {
    xb::Screen s = busyScreen();
    for (auto _ : state) {
        xb::ScreenImage under = s.save(13, 0, 24, 18);
        s.box(13, 0, 24, 18, "╔═╗║╝═╚║ "_cpv);
        s.restore(under);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SaveRestoreWindow);

}  // namespace
