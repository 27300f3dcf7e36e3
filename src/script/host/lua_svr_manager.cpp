/*
 * Runs the script VM: starts it with the native bindings, answers its module requests and loads
 * the scripts in advance. Initialize must come first, since Require throws until the VM is set up.
 * SetupFiles then checks the archives against their recorded digests, runs the setup module and
 * requires the remaining modules. In editor mode modules come from folders beside the working
 * directory and the check is skipped; otherwise they come from the archives of LuaAssetLoader.
 * Damage found on the way hands the client to its repair.
 */
#include "script/host/lua_svr_manager.h"

#include <filesystem>

#include "asset/asset_manager.h"
#include "asset/settings/language_code.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "binding/state.h"
#include "core/base/log.h"
#include "core/base/utils_files.h"
#include "core/base/utils_hash.h"
#include "core/config/key_const.h"
#include "core/context/game_context.h"
#include "engine/runtime/engine_log.h"
#include "patch/manifest/patch_log.h"
#include "patch/manifest/version_reader.h"
#include "script/bindings/bind_custom.h"
#include "script/host/lua_asset_loader.h"
#include "support/files.h"

namespace Game {
namespace {

constexpr const char* kBrokenTips =
    "修复客户端\n检测到当前游戏有文件损坏，需要进行修复并<color=#dd1f43>重新下载</color>补丁文件，谢谢支持！";
constexpr const char* kSetupModule = "setupfiles";

// Never destroyed: a VM that is still open at exit holds objects of an engine that is gone.
std::shared_ptr<LuaSvrManager>& Instance() {
    static auto& instance = *new std::shared_ptr<LuaSvrManager>;
    return instance;
}

std::string DevelopmentRoot() {
    return std::filesystem::current_path().string() + "/../";
}

void LogPreloadFailure(std::string_view module, const std::exception& error) {
    Log::Error("{0}读取失败 {1}\nLua (at {2})", module, error.what(),
               Support::Trim(Support::StackTraceOf(error)));
    Engine::LogException(error);
}

// A script's error text starts with "module:line: ".
std::string_view SourceOf(const std::exception& error) {
    // For "main:12: bad value" the first colon followed by a space stands after 12, so the result
    // is "main:12". It's a view into the error's own text and must not outlive the error.
    const std::string_view text = error.what();
    const std::size_t end = text.find(": ");
    const bool hasSource = dynamic_cast<const Binding::ScriptError*>(&error) && end != std::string_view::npos;
    return hasSource ? text.substr(0, end) : "[no source]";
}

bool IsWordCharacter(char c) {
    // Setting bit 0x20 turns A to Z into a to z, so one range test covers both cases; the
    // characters next to the capitals still fall outside it.
    const char lower = static_cast<char>(c | 0x20);
    // Bytes of multi-byte UTF-8 characters have the top bit set; counting them as word characters
    // keeps such names whole.
    const bool isBeyondAscii = (c & 0x80) != 0;
    return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || c == '_' || isBeyondAscii;
}

}  // namespace

std::shared_ptr<LuaSvrManager> LuaSvrManager::GetInstance() {
    // Also true after Dispose, so the next call makes a fresh manager.
    if (!Instance())
        Instance() = std::make_shared<LuaSvrManager>();
    return Instance();
}

GameContext& LuaSvrManager::Context() {
    if (!mContext)
        mContext = GameContext::GetInstance().shared_from_this();
    return *mContext;
}

void LuaSvrManager::Initialize(const std::function<void(int)>& progress, const Support::Action& complete) {
    // Cleared first, so that Require refuses to run on an old VM while the new one starts. It's
    // set again only when the loader and the search path are in place.
    mLuaState = nullptr;
    mServer.Start(BindCustom::GetBindList(), progress);
    OnLuaSrvInitComplete();
    if (complete)
        complete();
}

void LuaSvrManager::OnLuaSrvInitComplete() {
    // The VM asks no loader once it is closed, and it closes with this object at the latest.
    mServer.MainState()->SetModuleLoader(
        [this](const std::string& name, std::string&) { return LoadModule(name); });
    SetupLuaPackagePath();
    mLuaState = mServer.MainState();
}

void LuaSvrManager::SetupLuaPackagePath() {
    const std::string localRoot = Context().LocalResPath + "/";
    const std::string root = AssetManager::UseEditorLua ? DevelopmentRoot() : localRoot;
    Binding::State& state = *mServer.MainState();
    // The new entry is appended, so the existing search paths keep their precedence. KeyConst::AAA
    // is used twice, as the folder and as the file extension.
    state.SetGlobal(
        "package.path",
        fmt::format("{0};{1}{2}/?.{2}", state.GetGlobal<std::string>("package.path"), root, KeyConst::AAA));
}

std::optional<Support::Bytes> LuaSvrManager::LoadModule(const std::string& name) {
    if (AssetManager::UseEditorLua)
        return Support::ReadFile(PathInFolder(name));
    const std::shared_ptr<LuaAssetLoader> loader = Context().LuaAssetLoader;
    // The full name decides which archive is asked, and its last word is the name looked up there.
    return loader ? loader->GetAsset(name, GetFileName(name)) : std::nullopt;
}

std::string LuaSvrManager::PathInFolder(const std::string& name) {
    // Names without the data prefix belong to the code folder and have no language variants.
    if (!name.starts_with(KeyConst::DDD))
        return fmt::format("{}{}/{}{}", DevelopmentRoot(), KeyConst::AAA, name, KeyConst::AAAExt);

    std::string folder = KeyConst::TTT;
    const std::string language = LanguageCode::GetRealLanguage(Context().CurLanguage());
    if (language != LanguageCode::cn) {
        folder += "_" + language;
        // The exchange sets the flag as it tests it, so the folder change is logged once per
        // manager and not for each module.
        if (!std::exchange(mIsLogLang, true))
            Log::Info("[LuaSvrManager.loaderDelegate] 更换data目录, 来源: 多语言, 语言: {}, 路径: {}",
                      language, folder);
    }
    // The prefix is removed from the name because the path already contains that folder; left in,
    // it would appear twice.
    return fmt::format("{}{}/{}/{}{}", DevelopmentRoot(), KeyConst::DDD, folder,
                       Support::ReplaceAll(name, fmt::format("{}/", KeyConst::DDD), ""), KeyConst::AAAExt);
}

std::string LuaSvrManager::GetFileName(std::string_view path) {
    // Searching backward stops at the last character that isn't part of a word, and base() points
    // just after it. So "ui/main.view_a" gives "view_a", a name without separators is returned
    // whole, and one that ends in a separator gives an empty string.
    return {std::find_if_not(path.rbegin(), path.rend(), IsWordCharacter).base(), path.end()};
}

void LuaSvrManager::Require(const std::string& name) const {
    // The local copy holds the state through the call, since the required module may itself cause
    // mLuaState to be cleared.
    const std::shared_ptr<Binding::State> state = mLuaState;
    if (!state)
        throw Support::StateError("the script VM is not running");
    state->Require(name);
}

void LuaSvrManager::SetupFiles() {
    if (AssetManager::UseEditorLua) {
        if (RunSetupModule(fmt::format("{}/{}", KeyConst::BBB, kSetupModule)))
            PreloadFromFolders();
    } else {
        // Comes before any script runs: a broken archive throws here, so neither the setup module
        // nor the preloading is reached.
        CheckFileMd5(kBrokenTips);
        if (RunSetupModule(fmt::format("{}/{}", KeyConst::CCC, kSetupModule)))
            PreloadFromArchives();
    }
}

// A module that is missing or does not confirm is damage, which the repair mends. One that fails is a fault
// of the scripts, which it would not.
bool LuaSvrManager::RunSetupModule(const std::string& name) {
    try {
        Require(name);
        // The module ran, but the VM was shut down meanwhile; that isn't damage, so no repair is
        // started.
        if (!mLuaState)
            return false;
        // Either global is enough to confirm. If both are nil, control passes to the repair below
        // although nothing was thrown.
        if (!mLuaState->GetGlobal("_SETUPFILE_IS_OK_").IsNil() || !mLuaState->GetGlobal("_require").IsNil())
            return true;
    } catch (const std::exception& error) {
        LogPreloadFailure(kSetupModule, error);
        // In editor mode the file itself is looked for. With archives the only evidence is the
        // error text, so the wording "module '...' not found" must match the VM's message exactly,
        // or a missing module counts as a script fault and no repair starts.
        const bool isMissing =
            AssetManager::UseEditorLua
                ? !Support::FileExists(PathInFolder(name))
                : Support::Contains(error.what(), fmt::format("module '{}' not found", name));
        if (!isMissing)
            return false;
    }
    Context().FixClient(kBrokenTips);
    return false;
}

void LuaSvrManager::PreloadFromArchives() {
    const std::shared_ptr<const VersionReader> reader = Context().LocalAssetVersionReader;
    if (!reader)
        return;
    // Declared outside the try block so that the log can name the module that failed. That failure
    // also ends the loop, and later entries are not preloaded.
    std::string name;
    try {
        for (const VersionAssetPtr& entry : reader->list) {
            if (!entry->path.ends_with(KeyConst::AAAExt))
                continue;
            name = Support::ReplaceAll(entry->path, KeyConst::AAAExt, "");
            if (!name.starts_with(KeyConst::BBB))
                Require(name);
        }
    } catch (const std::exception& error) {
        LogPreloadFailure(name, error);
    }
}

void LuaSvrManager::PreloadFromFolders() {
    // The closing slash matters: SetupFilesOnEditor cuts this text off each file path and tests
    // how it ends to recognise the data folder.
    SetupFilesOnEditor(fmt::format("{}{}/", DevelopmentRoot(), KeyConst::AAA));
    SetupFilesOnEditor(fmt::format("{}{}/{}/", DevelopmentRoot(), KeyConst::DDD, KeyConst::TTT));
}

void LuaSvrManager::SetupFilesOnEditor(std::string_view luaPath) {
    const std::string folder = Support::ReplaceAll(luaPath, "\\", "/");
    const std::string dataPrefix = fmt::format("{}/", KeyConst::DDD);
    // The data modules lie in data/lua/. Required under their bare names they would be looked for among
    // the code, so every one of them takes the prefix that leads the loader to the data folder.
    const bool isDataFolder =
        folder.ends_with(dataPrefix) || folder.ends_with(fmt::format("{}{}/", dataPrefix, KeyConst::TTT));
    try {
        for (const std::string& file : Utils::GetFilesRecursive(folder)) {
            if (!file.ends_with(KeyConst::AAA) || Support::Contains(file, ".history"))
                continue;
            // What remains is the path relative to the folder without its extension, the form
            // Require expects: a file ui/main below the folder becomes "ui/main".
            const std::string name =
                Support::ReplaceAll(Support::ReplaceAll(file, folder, ""), KeyConst::AAAExt, "");
            if (!name.starts_with(KeyConst::BBB))
                Require(isDataFolder ? dataPrefix + name : name);
        }
    } catch (const std::exception& error) {
        Engine::LogError(fmt::format("[ERROR]{0}\nLua (at {1})[/ERROR]", error.what(), SourceOf(error)));
    }
}

bool LuaSvrManager::CheckFileMd5(const std::string& brokenTips) {
    GameContext& context = Context();
    // Without a local version list there is nothing to compare with, and the check passes.
    if (!Support::FileExists(context.LocalResPath + "/" + VersionReader::FILE_VERSION))
        return true;
    const PatchLogReader journal;
    const auto* settings = RuntimeAssetBundleSettings::TryGetAssetData(AssetBundleAssetType::Asset,
                                                                       AssetBundleLocationType::Local);
    if (!settings)
        return true;
    const EncryptKeys keys = RuntimeAssetBundleSettings::GetEncryptKey(AssetBundleLocationType::Local);

    // The data archive is checked under the name the last Load chose, so a language variant is
    // tested instead of the default that isn't in use.
    for (const std::string& name : {LuaAssetLoader::FILE_LUA(), LuaAssetLoader::FILE_LUA_DATA_CUR()}) {
        const VersionAssetPtr entry = context.GetVersionAsset(name);
        const std::string listMd5 = entry ? entry->md5 : "";
        const std::string file = context.LocalResPath + "/" +
                                 AssetManager::GetAssetRealPath(name, entry ? Md5Text(listMd5) : Md5Text(),
                                                                settings->NameMode, settings->RootMode, keys);
        // An archive absent from the local folder isn't treated as damage here; only a file that
        // exists can fail the check.
        if (!Support::FileExists(file))
            continue;
        const std::string fileMd5 = Utils::GetMd5File(file, "X2");
        const auto record = journal.GetAsset(name);
        const std::string journalMd5 = record ? record->md5 : "";
        // Matching one of the two records is enough, since the journal may know a newer file than
        // the list. With A1 in the list and B2 in the journal, a file with digest B2 passes and
        // one with C3 is broken.
        if (fileMd5 != listMd5 && fileMd5 != journalMd5) {
            context.FixClient(brokenTips);
            // Thrown after the repair has been asked for, so that the caller doesn't go on to run
            // scripts from the broken archive.
            throw Support::Error("The file:{} is broken, msg: md5: {}, verMd5: {}, logMd5: {}!", name,
                                 fileMd5, listMd5, journalMd5);
        }
    }
    return true;
}

void LuaSvrManager::Dispose() {
    // Moving the shared instance into a local empties the singleton at once, yet keeps this object
    // alive until the method ends, when the local is released. A manager that isn't the shared one
    // leaves the singleton untouched.
    const std::shared_ptr<LuaSvrManager> self = Instance().get() == this ? std::move(Instance()) : nullptr;
    mServer.Dispose();
    mLuaState = nullptr;
}

}  // namespace Game
