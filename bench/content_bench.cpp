/*
 * Measures reading a generated manifest and packing many small assets. The manifest is written in
 * memory, then read whole by the reader and decoded by liblzma from the same bytes, which gives a
 * time ratio. Its peak memory is then taken twice, first for the sound file and then for a copy
 * with a false size in its header, as the first is the divisor of the second.
 */
#include "bench/figures.h"
#include "core/base/utils_compression.h"
#include "support/digest.h"
#include "support/error.h"
#include "tests/support/archive_settings.h"
#include "tests/support/game_source.h"
#include "tests/support/process_usage.h"
#include "tests/support/test_context.h"

namespace {

constexpr int kEntries = 50000;

}  // namespace

BENCH_FIGURES(Manifest) {
    const Testing::TestContext context;
    const Testing::ArchiveSettings settings;
    std::vector<Game::VersionAssetPtr> entries;
    for (int index = 0; index < kEntries; ++index) {
        // The index keeps every path distinct, which the count of entries checked below relies on:
        // index 100 gives unit$npc3$prefab100.prefab.single.
        const std::string path = fmt::format("unit$npc{}$prefab${}.prefab.single", index % 97, index);
        entries.push_back(std::make_shared<Game::VersionAsset>(path, fmt::format("2025010{}", index % 7),
                                                               std::to_string(index * 37 % 900001),
                                                               Support::Md5Hex(Support::AsBytes(path))));
    }
    const Support::Bytes file = Game::VersionReader::WriteEntries(entries);
    // The decoded size stands at byte 5 of the header. The buffer is made before the timing, so
    // the yardstick does not pay for it.
    Support::Bytes content(Support::LoadInteger<std::uint64_t>(file.data() + 5));

    const double ratio = Bench::TimeRatio(
        [&] {
            if (Game::VersionReader(file, Game::VersionReader::ReaderEnum::Both).dict.size() != kEntries)
                throw Support::Error("the manifest was not read");
        },
        [&] { Bench::DecompressWithLzmaAlone(file, content); }, 9);
    Bench::Report("one read of a 50,000-entry manifest / liblzma's decode of it alone", ratio, 1.4, "x");

    // The same file with a header that claims what the format lets it, which the read refuses once the
    // stream ends short of it.
    Support::Bytes lying = file;
    // The header takes 13 bytes and the rest is the stream: one of 1,000,000 bytes would claim
    // 10,000,000,000, unless the maximum is lower. Only the size field changes.
    Support::StoreInteger<std::uint64_t>(
        lying.data() + 5,
        std::min<std::uint64_t>(Game::Utils::kMaxDecompressedSize, (file.size() - 13) * 10000));
    // `sound` is the outcome expected, so a sound file that fails and a false one that is accepted
    // both throw, and no peak is reported for them.
    const auto peakOfRead = [&](const Support::Bytes& bytes, bool sound) {
        const std::size_t peak = Testing::PeakResidentGrowth([&] {
            if (Game::VersionReader(bytes, Game::VersionReader::ReaderEnum::Both).Failed() == sound)
                throw Support::Error("the manifest was not read as it should");
        });
        return static_cast<double>(peak) / (1 << 20);
    };
    const double soundPeak = peakOfRead(file, true);
    Bench::Report(fmt::format("peak memory of one read of that manifest ({:.1f} MB of JSON)",
                              static_cast<double>(content.size()) / (1 << 20)),
                  soundPeak, 40, "MB");
    // Believing the header would cost the whole claim, some twenty times the sound read.
    Bench::Report("the same with a header that claims 10,000 times its stream / the sound one",
                  peakOfRead(lying, false) / soundPeak, 1.5, "x");
}

BENCH_FIGURES(Packer) {
    const Testing::GameSource game(Testing::GameSource::Start::Minimal);
    game.Write("game.json", Testing::GameSource().Read("game.json"));
    // Every fifth file goes to World, which makes 10,000 there and 40,000 in Texts, at 500 to a
    // folder. Sizes run from 200 to 999 bytes.
    for (int index = 0; index < kEntries; ++index)
        game.Write(fmt::format("assets/{}/{}/{}.txt", index % 5 ? "Texts" : "World", index % 100, index),
                   std::string(200 + index % 800, 'x'));
    Bench::Report("pack 50,000 small assets", Bench::BestSeconds([&] { game.Pack("v1"); }, 1), 60, "s");
}
