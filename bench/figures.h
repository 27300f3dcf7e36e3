#pragma once

// A benchmark states a figure and the limit that it must keep. Most figures are ratios to a yardstick that
// is measured in the same run, since times alone say more about the machine than about the code.
//
//     BENCH_FIGURES(Manifest) {
//         Bench::Report("manifest read / liblzma alone", Bench::TimeRatio(readManifest, decompress), 3, "x");
//     }
//
// The figures are printed as one table at the end, and the status is 1 when a limit was missed.

#include <cstdint>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "support/bytes.h"

namespace Bench {

void Report(std::string name, double value, double limit, std::string unit);

// Wall-clock seconds of the quickest of several runs.
double BestSeconds(const std::function<void()>& work, int runs = 5);

// The same for work that the client does once, on data that it has not just used: each run starts with the
// processor's caches emptied of what the earlier runs left there.
double ColdSeconds(const std::function<void()>& work, int runs = 5);

// The quickest run of `ours` over the quickest of `yardstick`. They take turns, so that both meet the same
// noise.
double TimeRatio(const std::function<void()>& ours, const std::function<void()>& yardstick, int runs = 7);

// How often `work` calls operator new on this thread.
std::uint64_t CountAllocations(const std::function<void()>& work);

// liblzma alone, the yardstick of a manifest read: decodes a file of the stand-alone format into `content`,
// which has the decoded size. Throws when it cannot.
void DecompressWithLzmaAlone(Support::ByteView file, Support::Bytes& content);

int Register(const char* name, void (*measure)());

}  // namespace Bench

// The body runs once. An exception from it counts as a missed limit.
#define BENCH_FIGURES(Name)                                                        \
    static void Measure##Name();                                                   \
    static const int sRegistered##Name = ::Bench::Register(#Name, &Measure##Name); \
    static void Measure##Name()
