/*
 * Collects figures from the benchmarks and turns them into a table and an exit status. The static
 * initialisers of BENCH_FIGURES call Register before main starts; main then runs the bodies, which
 * measure with the helpers here and store results through Report. PrintFigures compares them with
 * their limits, so it must run before main reads sFailed. The global operator new is replaced for
 * the whole program to count allocations.
 */
#include "bench/figures.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <vector>

#include <fmt/format.h>
#include <lzma.h>
#include <unistd.h>

#include "support/error.h"

namespace {

struct Figure {
    std::string name;
    double value;
    double limit;
    std::string unit;
};

std::vector<Figure> sFigures;
bool sFailed = false;
// One count per thread needs no locking and leaves out what other threads allocate.
thread_local std::uint64_t sAllocations = 0;

void PrintFigures() {
    std::size_t width = 0;
    for (const Figure& figure : sFigures)
        width = std::max(width, figure.name.size());
    fmt::print("\n{:<{}} {:>10} {:>10}\n", "figure", width, "measured", "limit");
    for (const auto& [name, value, limit, unit] : sFigures) {
        // A value equal to its limit is kept, so a limit of 0 allows exactly 0. NaN compares false
        // and counts as missed.
        const bool kept = value <= limit;
        fmt::print("{:<{}} {:>10.3f} {:>10.3f} {:<6} {}\n", name, width, value, limit, unit,
                   kept ? "ok" : "MISSED");
        sFailed |= !kept;
    }
}

}  // namespace

// The default operator new[] comes here too. At least one byte is asked for, because malloc(0) may
// return null, which would be taken for a failure.
void* operator new(std::size_t size) {
    ++sAllocations;
    if (void* memory = std::malloc(std::max<std::size_t>(size, 1)))
        return memory;
    throw std::bad_alloc();
}

// Has to match the malloc above.
void operator delete(void* memory) noexcept {
    std::free(memory);
}

namespace Bench {

void Report(std::string name, double value, double limit, std::string unit) {
    sFigures.push_back({std::move(name), value, limit, std::move(unit)});
}

// Noise only adds time, so the minimum is the steadiest measure. With no runs the result is
// infinity.
double BestSeconds(const std::function<void()>& work, int runs) {
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

double ColdSeconds(const std::function<void()>& work, int runs) {
    // Writing over several times the last-level cache pushes out what was in it.
    constexpr std::size_t kLine = 64;
    // This can be 0 or -1 where the size is unknown, and the inner max keeps a negative one from
    // becoming a huge size. A 32 MB cache gives a sweep of 128 MB, an 8 MB one the floor of 64 MB.
    const long cacheSize = sysconf(_SC_LEVEL3_CACHE_SIZE);
    static std::vector<char> sweep(std::max<std::size_t>(std::size_t{64} << 20, 4 * std::max(cacheSize, 0L)));
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run) {
        for (std::size_t place = 0; place < sweep.size(); place += kLine)
            ++sweep[place];
        // Makes the compiler carry out the writes before the timed part.
        benchmark::ClobberMemory();
        best = std::min(best, BestSeconds(work, 1));
    }
    return best;
}

// Each side keeps its own best: runs of 3.0 and 2.4 seconds against 2.0 and 2.2 give 2.4 / 2.0 =
// 1.2.
double TimeRatio(const std::function<void()>& ours, const std::function<void()>& yardstick, int runs) {
    double ourBest = std::numeric_limits<double>::infinity(), yardstickBest = ourBest;
    for (int run = 0; run < runs; ++run) {
        ourBest = std::min(ourBest, BestSeconds(ours, 1));
        yardstickBest = std::min(yardstickBest, BestSeconds(yardstick, 1));
    }
    return ourBest / yardstickBest;
}

std::uint64_t CountAllocations(const std::function<void()>& work) {
    const std::uint64_t before = sAllocations;
    work();
    return sAllocations - before;
}

void DecompressWithLzmaAlone(Support::ByteView file, Support::Bytes& content) {
    lzma_stream stream = LZMA_STREAM_INIT;
    const lzma_ret started = lzma_alone_decoder(&stream, UINT64_MAX);
    stream.next_in = file.data();
    stream.avail_in = file.size();
    stream.next_out = content.data();
    stream.avail_out = content.size();
    const bool done = started == LZMA_OK && lzma_code(&stream, LZMA_FINISH) == LZMA_STREAM_END;
    // Comes before the throw, so that the decoder's memory is freed on failure too.
    lzma_end(&stream);
    if (!done)
        throw Support::Error("liblzma cannot read the manifest");
}

int Register(const char* name, void (*measure)()) {
    // Holds `measure` by value, since it runs long after Register has returned.
    const auto once = [measure](benchmark::State& state) {
        for ([[maybe_unused]] auto run : state) {
            try {
                measure();
            } catch (const std::exception& error) {
                sFailed = true;
                state.SkipWithError(error.what());
                break;
            }
        }
    };
    // One iteration, as the library would otherwise repeat the body and report its figures again.
    benchmark::RegisterBenchmark(name, once)->Iterations(1)->Unit(benchmark::kSecond);
    return 0;
}

}  // namespace Bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Nothing ran, for instance because a filter matched no name; 2 tells that from a missed
    // limit.
    if (benchmark::RunSpecifiedBenchmarks() == 0)
        return 2;
    PrintFigures();
    return sFailed ? 1 : 0;
}
