#include "asset/loader/asset_bundle_loader.h"
#include "asset/loader/asset_loader.h"
#include "asset/loader/loading_entry_manager.h"
#include "asset/naming/asset_paths.h"
#include "asset/pool/asset_pool.h"
#include "bench/figures.h"
#include "engine/assets/asset_bundle.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/asset_fixture.h"
#include "tests/support/process_usage.h"
#include "tests/support/test_scripts.h"

namespace {

using Game::AssetManager;
using Game::AssetPool;

constexpr int kFewArchives = 100;
constexpr int kManyArchives = 10000;
constexpr int kUnreferenced = 20;  // what each sweep looks at and leaves
constexpr int kRequests = 2000;
constexpr int kSpread = kManyArchives / kFewArchives;  // between the archives that spread requests ask for

std::string LogicalPath(int index) {
    return fmt::format("Bench/{}.txt", index);
}
std::string PhysicalPath(int index) {
    return fmt::format("bench${}.txt.single", index);
}

// Archives from `from` on, each referenced once.
void Pool(int from, int to) {
    for (int index = from; index < to; ++index) {
        Testing::EnterArchive(PhysicalPath(index), {Engine::TextObject("note", {})});
        AssetManager::IncreaseReferenceCount(LogicalPath(index));
    }
}

// Requests of pooled assets, spread over the first `spread` of them, each answered by a completion pass and
// followed by a sweep.
double RequestAndSweepSeconds(int spread) {
    int answered = 0;
    const double seconds = Bench::BestSeconds([&] {
        for (int request = 0; request < kRequests; ++request) {
            AssetManager::GetObject(LogicalPath(request * 7919 % spread), 30,
                                    [&](const Game::ObjectRef&) { ++answered; });
            Game::LoadingEntryManager::PollLoadingEntry();
            AssetPool::DeleteZeroReferencedAsset(false);
        }
    });
    if (answered != 5 * kRequests)
        throw Support::Error("{} of {} requests were answered", answered, 5 * kRequests);
    return seconds;
}

// One request for every 100th of the 10,000 archives, answered and followed by a sweep as above. Each run
// starts with the processor's caches emptied, so that every request meets its archive cold.
double ColdSpreadSeconds() {
    constexpr int kRuns = 15;
    int answered = 0;
    const double seconds = Bench::ColdSeconds(
        [&] {
            for (int request = 0; request < kFewArchives; ++request) {
                AssetManager::GetObject(LogicalPath(request * kSpread), 30,
                                        [&](const Game::ObjectRef&) { ++answered; });
                Game::LoadingEntryManager::PollLoadingEntry();
                AssetPool::DeleteZeroReferencedAsset(false);
            }
        },
        kRuns);
    if (answered != kRuns * kFewArchives)
        throw Support::Error("{} of {} requests were answered", answered, kRuns * kFewArchives);
    return seconds;
}

}  // namespace

BENCH_FIGURES(AssetPool) {
    Testing::AssetFixture assets;
    AssetManager::GetInstance();
    for (int index = 0; index < kUnreferenced; ++index)
        Testing::EnterArchive(fmt::format("unreferenced${}.txt.single", index), {Engine::TextObject("n", {})},
                              600, true);
    Pool(0, kFewArchives);
    const double few = RequestAndSweepSeconds(kFewArchives);
    Pool(kFewArchives, kManyArchives);
    const double many = RequestAndSweepSeconds(kFewArchives);
    // The same archives at the same places, with all 10,000 pooled and then with only those 100 left, each
    // met cold: what grows is what the pool's size adds, and not whether the archives fit in the cache.
    const double manySpread = ColdSpreadSeconds();
    for (int index = 0; index < kManyArchives; ++index) {
        if (index % kSpread != 0)
            AssetPool::DeleteAsset(PhysicalPath(index), true);
    }
    const double fewSpread = ColdSpreadSeconds();
    Bench::Report("pooled request and sweep, 10,000 archives pooled / 100", many / few, 1.5, "x");
    Bench::Report("the same, requests spread over all 10,000 / over 100", manySpread / fewSpread, 1.5, "x");
}

BENCH_FIGURES(OffsetArchive) {
    Testing::AssetFixture assets(Game::AssetBundleEncryptMode::Offset);
    const std::string archive = "bench$large.bytes.single";
    const std::string file = assets.Folder / "large";
    Support::ReplaceFile(file, assets.Encoded(archive,
                                              {Engine::TextObject("large", Support::Bytes(256 << 20, 7)),
                                               Engine::TextObject("small", Support::ToBytes("small"))},
                                              Testing::AssetFixture::Where::Local));

    const std::size_t before = Testing::ResidentBytes();
    auto loader = Game::AssetBundleLoader::GetNew(
        archive, "", file, nullptr, Game::AssetBundleAssetType::Asset, Game::AssetBundleLocationType::Local);
    const auto opening = Game::AssetLoader::GetInstance().StartRoutine(loader->LoadAsync());
    if (!assets.StepUntil([&] { return !opening.IsRunning(); }))
        throw Support::Error("the archive did not open");
    const Engine::Ref<Engine::AssetBundle> bundle = loader->GetAssetBundle();
    if (!bundle || !bundle->LoadAsset("small"))
        throw Support::Error("the small object is not there");
    Bench::Report("open a 256 MB offset archive for one small object",
                  (Testing::ResidentBytes() - before) / 1e6, 5, "MB");
}

// A script that asks for one local file each frame must not pay for the whole set.
BENCH_FIGURES(LocalFileSet) {
    constexpr int kLocalFiles = 50'000;
    constexpr int kReads = 20'000;
    Testing::AssetFixture assets;
    Game::AssetPaths::LocalAssetDict.Clear();
    for (int index = 0; index < kLocalFiles; ++index)
        Game::AssetPaths::LocalAssetDict.Add(fmt::format("bench${}.txt.single", index));
    const Testing::TestScripts lua;
    const auto loop = [&](const char* read) {
        const Binding::Function function = lua.State->Load(
            fmt::format("local M, reads, files = Game.Asset.AssetManager, ...; local found = 0 "
                        "for i = 1, reads do local name = 'bench$' .. (i * 7919 % files) .. '.txt.single' "
                        "if {} then found = found + 1 end end return found",
                        read));
        return [function, kReads, kLocalFiles] {
            if (function.Call<int>(kReads, kLocalFiles) != kReads)
                throw Support::Error("a local file was not found");
        };
    };
    Bench::Report("one LocalAssetDict entry read / ExistLocalAsset, 50,000 local files",
                  Bench::TimeRatio(loop("M.LocalAssetDict[name]"), loop("M.ExistLocalAsset(name)")), 3, "x");
    Game::AssetPaths::LocalAssetDict.Clear();
}
