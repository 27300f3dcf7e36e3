// The pool's keys, reference counts and sweeps, and the record that tells which archives an asset needs.

#include "asset/pool/asset_pool.h"

#include <gmock/gmock.h>

#include "asset/assembly/asset_creator.h"
#include "asset/loader/asset_loader.h"
#include "asset/loader/loading_entry_manager.h"
#include "asset/pool/asset_names.h"
#include "asset/pool/asset_record.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/material.h"
#include "engine/assets/picture.h"
#include "engine/assets/text_asset.h"
#include "support/error.h"
#include "tests/support/asset_fixture.h"
#include "tests/support/test_scripts.h"

namespace Game {
namespace {

using Engine::AssetBundle;
using Engine::Ref;
using Testing::DocumentObject;

// Assets go by two forms of path here. AssetManager mostly takes the path as written,
// "World/held.txt", while AssetPool keys by the physical path, "world$held.txt.single": lower
// case, $ for each slash, .single at the end. "Shaders.folder" gets no suffix and becomes
// "shaders.folder".
class Pool : public testing::Test, public Testing::AssetFixture {
protected:
    Pool() { AssetManager::GetInstance(); }

    // Pools an archive without taking a reference. The hold time is in seconds; with later set,
    // the pool has no object keys for the archive yet.
    static Ref<AssetBundle> Enter(const std::string& physicalPath, std::vector<Engine::ArchiveObject> objects,
                                  int holdTime = 30, bool later = false) {
        return Testing::EnterArchive(physicalPath, objects, holdTime, later);
    }
    static Engine::ArchiveObject Text(std::string name) { return Engine::TextObject(std::move(name), {}); }
    static bool InZeroSet(const std::string& physicalPath) {
        return AssetPool::GetZeroReferenceAssetSet().contains(physicalPath);
    }
    static int CountOf(const std::string& physicalPath) {
        return AssetPool::GetAssetReferenceCountDict()[physicalPath];
    }
};

// The number of objects loaded picks the form of key. One object is found under the archive's path
// alone; from two on, the key is path, type and name run together, as in world$two.png.single +
// Texture2D + a.
TEST_F(Pool, KeysObjectsByPathAloneOrByPathTypeAndNameAndSkipsACollision) {
    Enter("world$one.txt.single", {Text("a")});
    Enter("world$two.png.single",
          {{{"Texture2D", "a", "Assets/a.png"}, Engine::EncodePng(Engine::Picture::Blank(2, 2))}, Text("b")});
    Enter("world$twice.txt.single", {Text("a"), Text("a")});

    const auto keys = AssetPool::GetAssetDict();
    EXPECT_THAT(keys.at("world$one.txt.single"), testing::ElementsAre("world$one.txt.single"));
    EXPECT_THAT(keys.at("world$two.png.single"),
                testing::ElementsAre("world$two.png.singleTexture2Da", "world$two.png.singleTextAssetb"));
    // Two objects were loaded, so the long form applies although both give the same key, which is
    // listed once.
    EXPECT_THAT(keys.at("world$twice.txt.single"), testing::ElementsAre("world$twice.txt.singleTextAsseta"));
    EXPECT_TRUE(
        Log.Has("ParseBundle Object Key already exists: world$twice.txt.single, object: "
                "world$twice.txt.singleTextAsseta"));
    // The main object of a request is the last one loaded.
    EXPECT_EQ(AssetPool::GetMainObject(std::vector<std::string>{"world$two.png.single"})->Name(), "b");
    EXPECT_EQ(AssetManager::GetSubObject(Engine::TextAsset::StaticType(), "World/two.png", "")->Name(), "b");
    // An archive that is not pooled raises, whereas one pooled without its objects gives an empty
    // list.
    EXPECT_THROW(AssetManager::GetObjectListByPhysicalPath("world$absent.single"), Support::KeyError);
}

// Scripts fill LocalAtlasDict and read RetryLoadCount entry by entry: both are the facade's own maps.
TEST_F(Pool, WhatScriptsWriteIntoTheFacadesMapsIsWhatItReads) {
    Enter("world$atlas.txt.single", {Text("a"), Text("b")});
    AssetManager::RetryLoadCount["world$retried.single"] = 1;
    EXPECT_TRUE(Testing::TestScripts().Passes(R"(
        local M = Game.Asset.AssetManager
        M.LocalAtlasDict["Atlas/icons"] = M.GetObjectListByPhysicalPath("world$atlas.txt.single")
        equal(M.GetLoadAssetObject("Atlas/icons", "b").name, "b")
        equal({M.RetryLoadCount["world$retried.single"], M.RetryLoadCount["world$other.single"]}, {1, nil})
        M.RetryLoadCount["world$retried.single"] = nil
        M.RetryLoadCount["world$script.single"] = 1
    )"));
    const auto found = AssetManager::GetLoadAssetObject("Atlas/icons", "a");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name(), "a");
    // The whole map is compared, so this also shows that the script's read of the absent
    // world$other.single added no entry.
    EXPECT_EQ(AssetManager::RetryLoadCount, (Support::TextMap<int>{{"world$script.single", 1}}));
    AssetManager::LocalAtlasDict.clear();
    AssetManager::RetryLoadCount.clear();
}

TEST_F(Pool, AnObjectListAskedForBeforeTheObjectsArrivedIsMadeAgain) {
    Enter("world$later.txt.single", {Text("a"), Text("b")}, 30, true);
    // This early ask must not fix the empty list as the answer: if it were kept, the names
    // expected at the end would never appear.
    EXPECT_THAT(AssetManager::GetObjectListByPhysicalPath("world$later.txt.single"), testing::IsEmpty());
    const auto request = AssetPool::GetAsset("world$later.txt.single");
    AssetPool::FillAssetObjs(*request, request->assetBundle->LoadAllAssets(), false);
    EXPECT_THAT(AssetManager::GetSubObjectNames("World/later.txt"), testing::ElementsAre("a", "b"));
}

TEST_F(Pool, AnArchiveIsKeptForItsHoldTimeAfterItsLastReference) {
    // Without its objects it is listed at once, and a hold time of 0 becomes 30 s.
    Enter("world$later.txt.single", {Text("a")}, 0, true);
    EXPECT_TRUE(InZeroSet("world$later.txt.single"));
    EXPECT_EQ(AssetPool::GetAsset("world$later.txt.single")->holdTime, 30);

    Enter("world$held.txt.single", {Text("a")}, 5);
    AssetManager::IncreaseReferenceCount("World/held.txt");
    AssetManager::IncreaseReferenceCount("World/held.txt");
    AssetManager::IncreaseReferenceCount("World/other.txt");  // not pooled: nothing
    EXPECT_EQ(CountOf("world$held.txt.single"), 2);
    AssetManager::DecreaseReferenceCount("World/held.txt");
    AssetManager::ReleaseByPhysicalPath("world$held.txt.single", "World/unheld.txt");  // holds none
    EXPECT_EQ(CountOf("world$held.txt.single"), 1);
    EXPECT_FALSE(InZeroSet("world$held.txt.single"));
    AssetManager::Release("World/held.txt");
    // One more release than there are references: the count stops at 0. At -1, the next reference
    // would only bring it back to 0 and would not hold the archive.
    AssetManager::Release("World/held.txt");
    EXPECT_EQ(CountOf("world$held.txt.single"), 0);
    EXPECT_TRUE(InZeroSet("world$held.txt.single"));

    // The wait runs from the last release: at 4.5 s of 5 the archive is still pooled, at 5.5 s it
    // is gone. The other archive waits 30 s from when it was pooled, and is gone by 30.5 s.
    Advance(4.5);
    EXPECT_TRUE(AssetPool::HasAsset("world$held.txt.single"));
    Advance(1);
    EXPECT_FALSE(AssetPool::HasAsset("world$held.txt.single"));
    EXPECT_TRUE(AssetPool::HasAsset("world$later.txt.single"));
    Advance(25);
    EXPECT_FALSE(AssetPool::HasAsset("world$later.txt.single"));
    EXPECT_FALSE(Log.Has("[ERROR]"));
}

TEST_F(Pool, TheSweepLeavesPermanentWaitedForAndShaderArchives) {
    const Ref<AssetBundle> swept = Enter("world$swept.txt.single", {Text("a")}, 0);
    // A Ref does not keep its object alive; it turns false once the object is destroyed. That is
    // how the checks below see the bundle and its object go.
    const Ref<Engine::Object> object = AssetPool::GetObject("world$swept.txt.single");
    Enter("world$permanent.txt.single", {Text("a")}, 0);
    Enter("world$waited.txt.single", {Text("a")}, 0);
    Enter("shaders.folder", {DocumentObject("Shader", "Glow")}, 0);
    AssetManager::DontDestroy({"World/permanent.txt"});
    EXPECT_EQ(AssetRecord::Instance().GetMemeoryStrategy("world$permanent.txt.single"),
              AssetMemoryMode::PERMANENT);
    // Leaves a load that still waits for this archive. No frame may run between here and the
    // sweep, or the load could finish and the archive would lose its protection.
    LoadingEntryManager::LoadEntry("World/waited.txt",
                                   AssetRecord::Instance().GetDependentPhysicalPaths("World/waited.txt"), {});
    // Taking and giving back one reference brings all four to zero, so what keeps three of them is
    // their exemption and not a reference.
    for (const char* path :
         {"World/swept.txt", "World/permanent.txt", "World/waited.txt", "Shaders.folder"}) {
        AssetManager::IncreaseReferenceCount(path);
        AssetManager::DecreaseReferenceCount(path);
    }

    AssetManager::UnloadUnusedAssets(true);
    Step();
    EXPECT_FALSE(AssetPool::HasAsset("world$swept.txt.single"));
    EXPECT_FALSE(swept);
    EXPECT_FALSE(object);  // unloaded with its archive
    for (const char* kept : {"world$permanent.txt.single", "world$waited.txt.single", "shaders.folder"})
        EXPECT_TRUE(AssetPool::HasAsset(kept)) << kept;
    // Being in the set does not mean being about to go: a permanent archive stays listed at zero
    // and is passed over.
    EXPECT_TRUE(InZeroSet("world$permanent.txt.single"));
    EXPECT_TRUE(AssetManager::GetShader("Glow"));
}

// A shader of the shader archive can be had under a key of the caller's, by the name of its file.
TEST_F(Pool, AShaderFetchedByFileTakesTheAskedKeyOnceAndJoinsOnlyTheArchivesKeys) {
    // Objects of the shader archive are keyed by their bare names, Glow and notes, not by path,
    // type and name.
    Enter("shaders.folder", {DocumentObject("Shader", "Glow"), Text("notes")});
    // Asks for the list before the extra keys exist, so that the last check can tell a kept list
    // of 2 from one made again out of 4 keys.
    ASSERT_EQ(AssetManager::GetObjectListByPhysicalPath("shaders.folder").size(), 2U);
    const Ref<Engine::Shader> glow = AssetPool::GetShader("Glow");
    ASSERT_TRUE(glow);

    EXPECT_EQ(AssetPool::GetShader("elsewhere", "Glow"), glow) << "a key that is there is not loaded";
    EXPECT_EQ(AssetPool::GetShader("Glow", "Lit"), glow);
    EXPECT_EQ(AssetPool::GetShader("Lit"), glow);
    // The file notes exists but is a text: the caller gets null, yet the key Notes joins the
    // archive's list. The second ask does not list it again.
    EXPECT_FALSE(AssetPool::GetShader("notes", "Notes")) << "no shader";
    EXPECT_FALSE(AssetPool::GetShader("notes", "Notes"));
    EXPECT_FALSE(AssetPool::GetShader("missing", "Missing"));
    EXPECT_FALSE(AssetPool::HasObject("Missing"));

    EXPECT_THAT(AssetPool::GetAssetDict().at("shaders.folder"),
                testing::ElementsAre("Glow", "notes", "Lit", "Notes"));
    EXPECT_EQ(AssetManager::GetObjectListByPhysicalPath("shaders.folder").size(), 2U) << "made once, kept";
}

// The key list that a fetched shader joins belongs to the entry "shaders.folder"; an open shader archive
// without that entry is an error for the caller, not a shader that no release would ever find.
TEST_F(Pool, AShaderFetchedByFileWithoutTheShaderArchivesEntryRaises) {
    // Glow is found by its key although the archive's entry is cdn/shaders.folder, but there is no
    // list under shaders.folder for a new key to join.
    Enter("cdn/shaders.folder", {DocumentObject("Shader", "Glow")});
    ASSERT_TRUE(AssetPool::GetShader("Glow")) << "opened as the shader archive";
    EXPECT_THROW(AssetPool::GetShader("Glow", "Lit"), Support::KeyError);
    EXPECT_FALSE(AssetPool::HasObject("Lit"));
    EXPECT_EQ(AssetPool::GetShader("Glow", "Glow"), AssetPool::GetShader("Glow")) << "a key that is there";

    // Dispose empties the pool but does not close the archive. The key Glow is gone, so the call
    // that was answered from the pool a moment ago now has to load, and fails on the absent entry.
    AssetPool::Dispose();
    EXPECT_THROW(AssetPool::GetShader("Glow", "Glow"), Support::KeyError) << "the archive is open still";
}

// A reference taken while the archive waits out its hold time keeps it, and the wait starts again after.
TEST_F(Pool, ANewReferenceTakesAnArchiveOutOfTheZeroReferenceSet) {
    Enter("world$later.txt.single", {Text("a")}, 5, true);
    ASSERT_TRUE(InZeroSet("world$later.txt.single"));
    AssetManager::IncreaseReferenceCount("World/later.txt");
    EXPECT_FALSE(InZeroSet("world$later.txt.single"));
    Advance(10);
    EXPECT_TRUE(AssetPool::HasAsset("world$later.txt.single"));

    AssetManager::DecreaseReferenceCount("World/later.txt");
    EXPECT_TRUE(InZeroSet("world$later.txt.single"));
    // Counted from the new release, 4.5 s keeps the archive and 5.5 s drops it. Counted from its
    // entry, 14.5 s would already be too long.
    Advance(4.5);
    EXPECT_TRUE(AssetPool::HasAsset("world$later.txt.single"));
    Advance(1);
    EXPECT_FALSE(AssetPool::HasAsset("world$later.txt.single"));
}

TEST_F(Pool, AMaterialRecordIsBuiltOnceWithItsShaderAndProperties) {
    Enter("shaders.folder", {DocumentObject("Shader", "Glow")});
    // Each token list is a type, a property name and then the values as text: color takes 1 0 0 1
    // as r, g, b, a. A type that is not known, like the third, does not stop the material from
    // being built.
    Enter("world$glow.mat.single",
          {DocumentObject("MaterialScriptableObject", "GlowMaterial", R"("shaderKey": "Glow",
              "propertyTokenList": [{"tokens": ["float", "_Cutoff", "0.5"]},
                                    {"tokens": ["color", "_Color", "1", "0", "0", "1"]},
                                    {"tokens": ["unknown", "_Nothing"]}])")});
    const auto material = Engine::Cast<Engine::Material>(AssetPool::GetObject("world$glow.mat.single"));
    ASSERT_TRUE(material);
    EXPECT_EQ(material, AssetPool::GetObject("world$glow.mat.single"));
    EXPECT_EQ(material->Name(), "GlowMaterial");
    EXPECT_EQ(material->UsedShader, AssetManager::GetShader("Glow"));
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.5F);
    EXPECT_EQ(material->GetColor("_Color").g, 0);
}

TEST(AssetRecordTest, ListsEntriesDerivesTheRestAndLetsALaterEntryReplaceAnEarlierOne) {
    const Testing::TestEngine engine;
    // The record is one shared instance, so it is emptied before the test and again on the way
    // out, also after a failed assertion. The guard is declared after the engine and therefore
    // runs while the engine still exists.
    Testing::ForgetAssetRecord();
    const Support::ScopeExit forget(Testing::ForgetAssetRecord);
    AssetRecord& record = AssetRecord::Instance();
    EXPECT_THAT(*record.GetDependentPhysicalPaths("Unit/Npc/Animation/71006/Move1.anim"),
                testing::ElementsAre("unit$npc$animation$71006$move1.anim.single"));
    EXPECT_THAT(*record.GetDependentPhysicalPaths("Shaders.Folder"), testing::ElementsAre("shaders.folder"));
    EXPECT_THAT(*record.GetDependentPhysicalPaths("Prefabs/UI/Record/Window.prefab"), testing::IsEmpty());
    EXPECT_FALSE(record.HasAsset("Prefabs/UI/Record/Window.prefab"));

    const auto entries = Engine::Create<AssetRecordScriptableObject>();
    // One path is listed twice: the later list replaces the earlier one whole, leaving second and
    // own, without first.
    entries->dependencyEntries = {{"Prefabs/UI/Record/Window.prefab", {"a", "b"}},
                                  {"Unit/Record.prefab", {"first"}},
                                  {"Unit/Record.prefab", {"second", "own"}}};
    const PhysicalPaths derived = record.GetDependentPhysicalPaths("Unit/Record.prefab");
    AssetRecord::Initialize(entries.Get());
    // Null entries change nothing: what the call before this one read is still there.
    AssetRecord::Initialize(nullptr);
    EXPECT_TRUE(record.HasAsset("Prefabs/UI/Record/Window.prefab"));
    EXPECT_FALSE(record.HasAsset("prefabs/ui/record/window.prefab"));
    EXPECT_THAT(*record.GetDependentPhysicalPaths("Unit/Record.prefab"),
                testing::ElementsAre("second", "own"));
    // Whoever walks the list it had is not disturbed.
    EXPECT_THAT(*derived, testing::ElementsAre("unit$record.prefab.single"));

    // Loading the files again, as after a restart that patched them.
    entries->dependencyEntries = {{"Unit/Record.prefab", {"patched"}}};
    AssetRecord::Initialize(entries.Get());
    EXPECT_THAT(*record.GetDependentPhysicalPaths("Unit/Record.prefab"), testing::ElementsAre("patched"));
}

}  // namespace
}  // namespace Game
