// Questions about the files that are installed.

#include "asset/asset_manager.h"
#include "core/context/context_internals.h"
#include "patch/scan/scan_local_dir_processor.h"
#include "support/error.h"

namespace Game {

void GameContext::ScanLocalDir(std::shared_ptr<ScanLocalDirArgs> args, Action callback) {
    if (!args)
        throw Support::ArgumentError("args is missing");
    // Has to happen here, since the next line moves args away.
    args->Prepare();
    std::make_shared<ScanLocalDirProcessor>(std::move(args), std::move(callback))->Deal();
}

std::string GameContext::TransAssetPathByI18N(const std::string& path) {
    const std::string lang = CurLanguage();
    std::string prefix;
    if (!CheckSupportLanguage(lang, &prefix))
        return path;
    // One cache for each language, so a switch cannot return another language's variant. A cached
    // answer is not checked against the manifest again.
    auto& cache = mInternals->translatedPaths[lang];
    if (const auto known = cache.find(path); known != cache.end())
        return known->second;

    // With the prefix "fra_", "ui/a.png" is looked for as "fra_ui/a.png".
    const std::string candidate = prefix + path;
    const auto archives = AssetManager::IsAssetRecordLoaded() && AssetManager::HasAsset(candidate)
                              ? AssetManager::GetDependentPhysicalPaths(candidate)
                              : std::vector<std::string>();
    // Only the last archive in the list decides whether the variant counts as installed. An empty
    // list, or no manifest entry for that archive, selects the plain path, and that result is
    // cached as well.
    return cache[path] = !archives.empty() && GetVersionAsset(archives.back()) ? candidate : path;
}

}  // namespace Game
