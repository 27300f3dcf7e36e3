// Keeping an installation whole: the sub-package's download list, and the hashing of the MD5 check.

#include "bench/figures.h"
#include "patch/subpackage/subpackage_download.h"
#include "support/digest.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/child_process.h"
#include "tests/support/game_source.h"
#include "tests/support/temp_folder.h"

namespace {

// Lists `count` files, hands them all to the host and counts each stored, as the host's replies do. The
// client does this once per launch, so each run starts from cold caches: warm runs, one after the other,
// would keep the whole of the smaller list in the cache, which the larger one does not fit.
double TimeList(size_t count) {
    const Testing::TempFolder folder(Testing::TempFolder::Medium::Memory);
    std::vector<Game::SubpackageDownload::File> list;
    list.reserve(count);
    for (size_t index = 0; index < count; ++index) {
        const std::string target = fmt::format("world$file{}.txt.single", index);
        const std::string md5 = fmt::format("{:032X}", index);
        list.push_back({std::make_shared<Game::VersionSortAsset>(target, "1000", md5, "0", "v1"),
                        std::make_shared<Game::VersionAsset>(target, "v1", "1000", md5)});
    }
    const auto files = std::make_shared<const std::vector<Game::SubpackageDownload::File>>(std::move(list));
    return Bench::ColdSeconds(
        [&] {
            const Game::SubpackageDownload::Gate gate;
            std::atomic<int> tries = 1;
            Game::SubpackageDownload download(files, {.resRoot = folder.Path()}, tries, gate, {});
            for (const Game::VersionAssetPtr& asset : download.TakeQueued())
                download.MarkStored(asset->path);
            if (download.PendingCount() != 0)
                throw Support::Error("{} files were left", download.PendingCount());
        },
        15);
}

}  // namespace

BENCH_FIGURES(SubpackageList) {
    const double small = TimeList(5000);
    Bench::Report("sub-package list and replies, 50,000 files / 5,000", TimeList(50000) / small, 12, "x");
}

BENCH_FIGURES(AssetMd5) {
    const Testing::TempFolder folder(Testing::TempFolder::Medium::Memory);
    std::vector<std::string> paths;
    for (uint32_t index = 0; index < 64; ++index)
        paths.push_back(folder.Write(fmt::format("f{}", index), Testing::Noise(1 << 20, index + 1)));
    const double ratio = Bench::TimeRatio(
        [&] {
            for (const std::string& path : paths)
                benchmark::DoNotOptimize(Support::Md5HexOfFile(path));
        },
        [&] {
            Testing::ChildProcess md5sum({"sh", "-c", "md5sum \"$0\"/* >/dev/null", folder.Path()});
            if (md5sum.Wait() != 0)
                throw Support::Error("md5sum failed: {}", md5sum.Output());
        });
    Bench::Report("hashing of the MD5 check / md5sum", ratio, 1.1, "x");
}
