// Table and index speed on a table shaped like SOCDATOS (EMPRESA N 3,
// APARTADO C 2, 70 amounts N 12 2), through work areas as the program uses
// them: appends, the index build, random seeks, a walk in index order and
// shared appends with the index open. Each benchmark runs its whole
// workload once per iteration; the tables live in a temporary folder
// removed at exit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "runtime/dbf.h"
#include "runtime/key_expr.h"
#include "runtime/ntx.h"
#include "runtime/table_index.h"
#include "runtime/workarea.h"

namespace {

constexpr uint32_t kRecords = 200000;
constexpr int kSeeks = 100000;
constexpr int kSharedAppends = 20000;
const char* const kKey = "str(EMPRESA)+APARTADO";
const char* const kCodes[] = {"B ", "PE", "EC", "A1", "A2", "A3", "D1", "D2", "L1", "L2",
                              "L4", "L5", "M1", "M2", "M3", "T2", "CO", "TR", "L6", "A6"};

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "xbbench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

BenchFolder& folder() {
    static BenchFolder f;
    return f;
}

xb::Schema datosSchema() {
    xb::Schema s = {{"EMPRESA", 'N', 3, 0, 0}, {"APARTADO", 'C', 2, 0, 0}};
    for (int n = 1; n <= 70; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "D%02d", n);
        s.push_back({name, 'N', 12, 2, 0});
    }
    return s;
}

// Record i of the benchmark table: companies 1..998 and 20 section codes
// in a scattered order, 70 amounts.
int64_t company(uint32_t i) { return 1 + (i * 7919u) % 998; }
const char* code(uint32_t i) { return kCodes[(i / 998) % 20]; }

void fill(xb::WorkArea& area, uint32_t i) {
    area.put(1, xb::Decimal(company(i), 0));
    area.put(2, code(i));
    for (int n = 1; n <= 70; ++n) area.put(n + 2, xb::Decimal(static_cast<int64_t>(i) * 100 + n - 500000, 2));
}

// APPEND BLANK and REPLACE of every field, exclusive, no index.
void appendRecords(const std::string& path, uint32_t count) {
    xb::Table::create(path, datosSchema()).close();
    xb::WorkArea area;
    area.use(path, "DATOS", xb::Share::Exclusive);
    for (uint32_t i = 0; i < count; ++i) {
        // Exclusive: no other process can hold the new record.
        if (!area.appendBlank()) throw std::runtime_error("append refused in an exclusive table");
        fill(area, i);
    }
    area.close();
}

// The 200,000-record table and its index, made once, outside any timing.
const std::string& datosTable() {
    static const std::string path = [] {
        std::string p = folder().file("DATOS.DBF");
        appendRecords(p, kRecords);
        return p;
    }();
    return path;
}

const std::string& datosIndex() {
    static const std::string path = [] {
        std::string p = folder().file("DATOS.NDX");
        xb::Table t = xb::Table::open(datosTable(), xb::Share::Exclusive);
        xb::indexTable(t, p, kKey).close();
        return p;
    }();
    return path;
}

void BM_AppendExclusiveNoIndex(benchmark::State& state) {
    for (auto _ : state) appendRecords(folder().file("APPEND.DBF"), kRecords);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_BuildIndex(benchmark::State& state) {
    xb::Table t = xb::Table::open(datosTable(), xb::Share::Exclusive);
    for (auto _ : state) xb::indexTable(t, folder().file("BUILD.NDX"), kKey).close();
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// The table shared with its index, as the program opens it.
xb::WorkArea openShared(const std::string& table, const std::string& index) {
    xb::WorkArea area;
    area.use(table, "DATOS", xb::Share::Shared);
    area.addIndex(index);
    return area;
}

// The same kSeeks keys for every seek benchmark: company and code drawn at
// random; the table holds every such key.
std::vector<std::string> randomSeekKeys() {
    std::mt19937 rng(17);
    std::vector<std::string> keys;
    for (int i = 0; i < kSeeks; ++i) {
        char k[8];
        std::snprintf(k, sizeof k, "%3u%s", static_cast<unsigned>(1 + rng() % 998), kCodes[rng() % 20]);
        keys.push_back(k);
    }
    return keys;
}

void BM_RandomSeeksShared(benchmark::State& state) {
    xb::WorkArea area = openShared(datosTable(), datosIndex());
    const std::vector<std::string> keys = randomSeekKeys();
    int64_t found = 0;
    for (auto _ : state)
        for (const std::string& k : keys) found += area.seek(k);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kSeeks);
}

void BM_WalkInIndexOrderShared(benchmark::State& state) {
    xb::WorkArea area = openShared(datosTable(), datosIndex());
    const bool readField = state.range(0) != 0;
    int64_t sum = 0;
    for (auto _ : state) {
        uint32_t n = 0;
        for (area.goTop(); !area.eof(); area.skip()) {
            ++n;
            if (readField) sum += area.decimal("D01").mantissa();
        }
        if (n != kRecords) state.SkipWithError("walk did not see every record");
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// The index part alone: the same walk and seeks on the index cursor only.
void BM_IndexOnlyShared(benchmark::State& state) {
    xb::NtxIndex index = xb::NtxIndex::open(datosIndex(), xb::Share::Shared);
    const std::vector<std::string> keys = randomSeekKeys();
    uint64_t n = 0;
    for (auto _ : state) {
        if (state.range(0) == 0)
            for (bool on = index.goTop(); on; on = index.next()) ++n;
        else
            for (const std::string& k : keys) n += index.seek(k);
    }
    benchmark::DoNotOptimize(n);
}

void BM_SharedAppendsWithIndex(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(datosTable(), folder().file("SHARED.DBF"),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(datosIndex(), folder().file("SHARED.NDX"),
                                   std::filesystem::copy_options::overwrite_existing);
        xb::WorkArea area = openShared(folder().file("SHARED.DBF"), folder().file("SHARED.NDX"));
        state.ResumeTiming();
        for (uint32_t i = 0; i < kSharedAppends; ++i) {
            if (!area.appendBlank()) state.SkipWithError("append refused");  // locked
            area.put(1, xb::Decimal(company(kRecords + i), 0));
            area.put(2, code(kRecords + i));
            area.unlock();  // record and its key written, lock released
        }
        state.PauseTiming();
        area.close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSharedAppends);
}

}  // namespace

BENCHMARK(BM_AppendExclusiveNoIndex)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_RandomSeeksShared)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_WalkInIndexOrderShared)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_IndexOnlyShared)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_SharedAppendsWithIndex)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
