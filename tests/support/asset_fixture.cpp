/*
 * Sets up an asset system for tests, with archives that can lie in the package, in the local
 * folder or on a test server. Publish writes an archive, lists its MD5 in the version reader and
 * stores the encoded bytes where the asset code will look; Request then asks for an object and
 * StepUntilAnswered runs frames until the callback comes. The managers and the pool are shared by
 * the whole process, so DisposeAssets has to empty them between fixtures.
 */
#include "tests/support/asset_fixture.h"

#include <fmt/format.h>

#include "asset/loader/asset_loader.h"
#include "asset/loader/loading_entry_manager.h"
#include "asset/naming/asset_bundle_parser.h"
#include "asset/pool/asset_names.h"
#include "asset/pool/asset_pool.h"
#include "asset/pool/asset_record.h"
#include "asset/release/auto_release_manager.h"
#include "engine/assets/asset_bundle.h"
#include "patch/manifest/version_reader.h"
#include "support/digest.h"
#include "support/files.h"

namespace Testing {
namespace {

using Game::AssetBundleAssetType;
using Location = Game::AssetBundleLocationType;

// Used both in the settings text and in Encoded; the two must agree, or the parser could not read
// what the fixture wrote.
const Game::EncryptKeys kKeys{"first key", "second key"};

// Only "Asset" follows the given name mode; "Record" keeps mode 2. Doubled braces are literal ones
// for fmt.
std::string TypesIn(Game::AssetBundleEncryptMode mode, Game::AssetBundleNameMode nameMode) {
    return fmt::format(R"({{"AssetMap": {{
        "Asset": {{"NameMode": {1}, "EncryptMode": {0}, "RootMode": 1}},
        "Record": {{"NameMode": 2, "EncryptMode": {0}, "RootMode": 1}}}}}})",
                       static_cast<int>(mode), static_cast<int>(nameMode));
}

// Package and local files share one encryption mode, while the server may have its own, so a test
// can have an archive change its encoding on the way in.
std::string SettingsFor(Game::AssetBundleEncryptMode mode, Game::AssetBundleEncryptMode serverMode,
                        Game::AssetBundleNameMode nameMode) {
    return fmt::format(R"({{"EncryptKey1": "{0}", "EncryptKey2": "{1}", "NameMap": {{
        "lua": {{"StreamingName": "lua.single", "LocalName": "lua.single"}},
        "luaData": {{"StreamingName": "data.single", "LocalName": "data.single"}}}},
        "LocationMap": {{"Streaming": {2}, "Local": {2}, "Remote": {3}}}}})",
                       *kKeys.key1, *kKeys.key2, TypesIn(mode, nameMode), TypesIn(serverMode, nameMode));
}

AssetBundleAssetType TypeOf(const std::string& physicalPath) {
    return Game::AssetBundleEnumHelper::GetAbAssetType(physicalPath);
}

}  // namespace

// Settings is built from the members Mode and ServerMode, so the class must declare both before
// it. Without a serverMode the server uses the same mode as the rest.
AssetFixture::AssetFixture(Game::AssetBundleEncryptMode mode,
                           std::optional<Game::AssetBundleEncryptMode> serverMode,
                           Game::AssetBundleNameMode nameMode)
    : Mode(mode), ServerMode(serverMode.value_or(mode)), Settings(SettingsFor(Mode, ServerMode, nameMode)) {
    Game::RegisterAssetTypes();
    Context->RemotePath = Server.Url("/remote");
    Context->PatchPath = Server.Url("/patch");
    Runtime.Loop.Add(Engine::Phase::Update, "Requests", Game::LoadingEntryManager::PollLoadingEntry);
}

AssetFixture::~AssetFixture() {
    DisposeAssets();
}

// Bundles are unloaded only after the loader, the managers and the pool have been disposed of.
// UseCoroutineLoadAB is static, so a test that turned it off would otherwise change the next one.
void DisposeAssets() {
    Game::AssetLoader::GetInstance().Dispose();
    Game::AssetManager::GetInstance()->Dispose();
    Game::AutoReleaseManager::GetInstance().Dispose();
    Game::AssetPool::Dispose();
    Game::LoadingEntryManager::Dispose();
    Engine::AssetBundle::UnloadAllAssetBundles(true);
    Game::AssetManager::UseCoroutineLoadAB = true;
    ForgetAssetRecord();
}

// Assigns a new value to the existing object, so references to the instance stay valid.
void ForgetAssetRecord() {
    Game::AssetRecord::Instance() = Game::AssetRecord();
}

Support::Bytes AssetFixture::Encoded(const std::string& physicalPath,
                                     const std::vector<Engine::ArchiveObject>& objects, Where where) const {
    return Game::AssetBundleParser::EncodeOrThrow(physicalPath, Engine::WriteArchive(objects),
                                                  where == Where::Server ? ServerMode : Mode, kKeys);
}

std::string AssetFixture::Publish(const std::string& physicalPath,
                                  const std::vector<Engine::ArchiveObject>& objects, Where where) {
    // The MD5 is that of the plain archive, so it does not depend on the encryption mode.
    const Support::Bytes plain = Engine::WriteArchive(objects);
    const std::string md5 = Support::Md5Hex(plain);
    // Must come before the file is stored: the path helpers look the MD5 up in this list and would
    // build the path with an empty one.
    List(physicalPath, md5);
    const Support::Bytes bytes = Encoded(physicalPath, objects, where);
    switch (where) {
    case Where::Package:
        Support::ReplaceFile(PackageFile(physicalPath), bytes);
        break;
    case Where::Local:
        Support::ReplaceFile(LocalFile(physicalPath), bytes);
        Game::AssetPaths::AddLocalAsset(physicalPath, md5);
        break;
    case Where::Server:
        Server.Serve(ServerPath(physicalPath), Support::ToText(bytes));
        break;
    }
    return md5;
}

// Replaces an earlier entry, so a path is listed once. If other content is published for the same
// path in a second place, the helpers use the new MD5 for both places. The reader is rebuilt from
// the whole list each time.
void AssetFixture::List(const std::string& physicalPath, const std::string& md5) {
    std::erase_if(mEntries, [&](const auto& entry) { return entry->path == physicalPath; });
    mEntries.push_back(std::make_shared<Game::VersionAsset>(physicalPath, "0", "1", md5));
    Context->LocalAssetVersionReader = std::make_shared<Game::VersionReader>(
        Game::VersionReader::WriteEntries(mEntries), Game::VersionReader::ReaderEnum::Both);
}

std::string AssetFixture::Md5Of(const std::string& physicalPath) const {
    const auto entry = std::ranges::find(mEntries, physicalPath, [](const auto& e) { return e->path; });
    return entry == mEntries.end() ? "" : (*entry)->md5;
}

std::string AssetFixture::LocalFile(const std::string& physicalPath) const {
    return Context->LocalResPath + "/" +
           Game::AssetPaths::GetAssetRealPath(physicalPath, Md5Of(physicalPath), TypeOf(physicalPath),
                                              Location::Local);
}

std::string AssetFixture::PackageFile(const std::string& physicalPath) const {
    return Runtime.Options.StreamingFolder() + "/" +
           Game::AssetPaths::GetAssetRealPath(physicalPath, Md5Of(physicalPath), TypeOf(physicalPath),
                                              Location::Streaming);
}

// The prefix has to match the RemotePath set in the constructor.
std::string AssetFixture::ServerPath(const std::string& physicalPath) const {
    return "/remote/" + Game::AssetPaths::GetAssetRealPath(physicalPath, Md5Of(physicalPath),
                                                           TypeOf(physicalPath), Location::Remote);
}

// The callback shares ownership of the answer, so it may run after the caller has let go. The
// count shows whether it ran more than once.
std::shared_ptr<AssetFixture::Answer> AssetFixture::Request(const std::string& logicalPath, int holdTime) {
    auto answer = std::make_shared<Answer>();
    Game::AssetManager::GetObject(logicalPath, holdTime, [answer](const Game::ObjectRef& object) {
        ++answer->calls;
        answer->object = object;
    });
    return answer;
}

// Waits for the call, not for an object, so a null result ends the wait too.
bool AssetFixture::StepUntilAnswered(const Answer& answer, double realSeconds) {
    return StepUntil([&] { return answer.calls > 0; }, kFrame, realSeconds);
}

// Puts an archive into the pool without any request. With later set, the pool is not handed the
// loaded objects; for a shader archive the flag has no effect.
Engine::Ref<Engine::AssetBundle> EnterArchive(const std::string& physicalPath,
                                              const std::vector<Engine::ArchiveObject>& objects, int holdTime,
                                              bool later) {
    const auto bundle = Engine::AssetBundle::LoadFromMemory(Engine::WriteArchive(objects));
    const Game::ObjectList loaded = bundle->LoadAllAssets();
    if (Game::AssetNames::IsShaderArchive(physicalPath))
        Game::AssetPool::ParseShaderBundle(physicalPath, holdTime, *bundle, nullptr);
    else
        Game::AssetPool::ParseBundle(physicalPath, holdTime, *bundle, later ? nullptr : &loaded);
    return bundle;
}

// The members are inserted as they are: name "n" with "a": 1 gives {"name": "n", "a": 1}. Content
// and path are made first because the return moves name away.
Engine::ArchiveObject DocumentObject(std::string type, std::string name, std::string_view members) {
    std::string content = fmt::format(R"({{"name": "{}"{}{}}})", name, members.empty() ? "" : ", ", members);
    std::string path = "Assets/" + name;
    return {{std::move(type), std::move(name), std::move(path)}, Support::ToBytes(content)};
}

}  // namespace Testing
