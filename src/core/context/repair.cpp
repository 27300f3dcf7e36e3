// Client repair: deleting what was downloaded, so that the next launch is a first run.

#include <fmt/format.h>

#include "asset/naming/asset_bundle_name.h"
#include "binding/state.h"
#include "core/config/base_setting.h"
#include "core/context/game_context.h"
#include "launcher_ui/texts/cn_res_keys.h"
#include "patch/bridge/patch_down_manager.h"
#include "patch/bridge/subpackage_down_manager.h"
#include "patch/manifest/patch_log.h"
#include "patch/manifest/version_reader.h"
#include "patch/store/download_workers.h"
#include "patch/update/asset_updater.h"
#include "script/host/script_hooks.h"
#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"

namespace Game {
namespace {

// The files that say which version is installed, and the scripts.
std::vector<std::string> KeyFiles(const LanguageTable& languages) {
    std::vector<std::string> names{BaseSetting::LocalName(), VersionReader::FILE_VERSION,
                                   VersionReader::FILE_VERSION_NEW};
    std::vector archives{AssetBundleName::LuaName(), AssetBundleName::LuaDataName()};
    for (const auto& [lang, prefix] : languages) {
        names.push_back(lang + VersionReader::FILE_VERSION);
        archives.push_back(AssetBundleName::GetLuaDataNameByLang(lang));
    }
    for (const AssetBundleName::NameData& archive : archives) {
        if (!archive.OriginName.empty())
            names.insert(names.end(),
                         {archive.OriginName, archive.OriginName + ".manifest", archive.LocalName});
    }
    return names;
}

}  // namespace

void GameContext::FixClient(const std::string& tips) {
    const auto restore = [weak = weak_from_this()] {
        if (const auto ctx = weak.lock())
            ctx->RestoreClient();
    };
    ShowAlertWindow(tips.empty() ? CnResKeys::TIPS_10 : tips, "", restore, [] {});
}

void GameContext::RestoreClient() {
    const Support::ScopeExit quit(Quit);
    try {
        ClearDownload(true, true);
        constexpr const ScriptHook& kHook = Hook("UtilsBase", "RestoreClient");
        if (const auto lua = Binding::State::Current(); lua && HasHook(*lua, kHook))
            lua->DoString(fmt::format("if {0} and {0}.{1} then {0}.{1}() end", kHook.owner, kHook.method));
    } catch (const std::exception& error) {
        // The caller gets an error of its own, with the first one inside it.
        std::throw_with_nested(Support::Error(error.what()));
    }
}

void GameContext::ClearDownload(bool deleteResDir, bool deleteTmpDir) {
    const Support::ScopeExit restore([this, wasQuit = IsQuit.exchange(true)] { IsQuit = wasQuit; });
    BasePatchDownManager::GetInstance().Stop();
    BaseSubpackageDownManager::GetInstance().Stop();
    DownloadWorkers::StopAll();

    const std::string folder = IsDeviru(DevIruFlag) ? LocalPath + "/res_deviru" : LocalResPath;
    if (LocalPath.empty())
        throw Support::StateError("the context has no folders yet");
    // First, so that a repair which is cut short still leads to a first run.
    for (const char* tag : {AssetUpdater::TAG_FIRST_SETUP, AssetUpdater::TAG_FIRST_SETUP_ALL})
        Support::RemoveFile(folder + "/" + tag);

    if (deleteResDir) {
        Support::RemoveFolder(folder);
    } else {
        const auto languages = GetSupportLanguageDict();
        for (const std::string& name : KeyFiles(languages ? *languages : LanguageTable())) {
            if (Support::IsSafeRelativePath(name))
                Support::RemoveFile(folder + "/" + name);
        }
    }
    Support::RemoveFolder(deleteTmpDir ? TmpPath : PatchLogReader::GetPatchRoot());
}

}  // namespace Game
