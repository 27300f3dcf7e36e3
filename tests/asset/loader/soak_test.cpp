// Many rounds of loading, copying, destroying and sweeping must leave nothing behind.

#include <gmock/gmock.h>

#include "asset/pool/asset_pool.h"
#include "engine/scene/game_object.h"
#include "tests/support/asset_fixture.h"
#include "tests/support/process_usage.h"

namespace Game {
namespace {

using Testing::AssetFixture;

// Each round handles all hundred archives, so 100 rounds make the ten thousand cycles.
constexpr int kArchives = 100;
constexpr int kRounds = 100;  // of kArchives cycles each

TEST(AssetSoak, TenThousandLoadCopyDestroyAndSweepCyclesLeaveThePoolEmptyAndMemoryFlat) {
    AssetFixture assets(AssetBundleEncryptMode::Offset);
    for (int i = 0; i < kArchives; ++i)
        assets.Publish(fmt::format("soak${}.prefab.single", i),
                       {Testing::DocumentObject("GameObject", fmt::format("Soak{}", i),
                                                R"("children": [{"name": "Child"}])")},
                       i % 2 ? AssetFixture::Where::Package : AssetFixture::Where::Local);

    // Both baselines are taken after a warm-up, objects after round 0 and memory after round 9.
    // The 90 rounds left make 9000 cycles, so the 4 MiB allowed at the end is used up by a leak of
    // about 466 bytes per cycle.
    std::size_t objectsAfterFirst = 0, bytesAfterTenth = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Engine::Ref<Engine::GameObject>> copies;
        for (int i = 0; i < kArchives; ++i)
            AssetManager::GetGameObject(fmt::format("Soak/{}.prefab", i), 0,
                                        [&](const auto& copy) { copies.push_back(copy); });
        // The callbacks write to this round's vector, so all hundred must have arrived before it
        // goes out of scope.
        ASSERT_TRUE(assets.StepUntil([&] { return copies.size() == kArchives; })) << round;
        ASSERT_TRUE(std::ranges::all_of(copies, [](const auto& copy) { return static_cast<bool>(copy); }))
            << round;
        for (const auto& copy : copies)
            Engine::Destroy(copy);
        assets.Step(3);  // the releasers run at the end of the frame
        // The sweep comes after the steps in which the destroyed copies give up their references.
        // Run earlier, it would find the archives still counted and leave them in the pool.
        AssetManager::UnloadUnusedAssets(true);
        assets.Step(2);

        ASSERT_THAT(AssetPool::GetAssetDict(), testing::IsEmpty()) << round;
        ASSERT_THAT(AssetPool::GetZeroReferenceAssetSet(), testing::IsEmpty()) << round;
        if (round == 0)
            objectsAfterFirst = Engine::LiveObjects().size();
        if (round == 9)
            bytesAfterTenth = Testing::ResidentBytes();
    }
    // The object count must match exactly, whereas resident memory is given some slack.
    EXPECT_EQ(Engine::LiveObjects().size(), objectsAfterFirst);
    // The sanitizers hold on to freed memory for a while.
    if (!Testing::IsSanitized())
        EXPECT_LT(Testing::ResidentBytes(), bytesAfterTenth + (4 << 20));
    EXPECT_FALSE(assets.Log.Has("[ERROR]"));
}

}  // namespace
}  // namespace Game
