#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "support/bytes.h"
#include "support/event.h"

namespace Engine {
class AssetBundle;
}

namespace Game {

class GameContext;

// Opens the script archive and the script data archive, and serves module texts out of them. Made with
// make_shared. Main thread only.
class LuaAssetLoader : public std::enable_shared_from_this<LuaAssetLoader> {
public:
    // `completed` runs at most once: when a Load has both archives, open or failed.
    LuaAssetLoader(GameContext& context, Support::Action completed);

    // Physical names, as in the version list.
    static std::string FILE_LUA();
    static std::string FILE_LUA_DATA();
    static std::string FILE_LUA_DATA_CUR();  // the language's variant, if the last Load chose one
    static std::string GetLuaDataNameByLang(std::string_view lang);
    // Not true of a language's variant.
    static bool CheckIsLuaFile(std::string_view path);

    // A copy of the module "data_protocol" as last read. It is served after Release too.
    std::optional<Support::Bytes> protocal;

    void Load();
    // Closes the archives.
    void Release();
    void ExecuteLuaComplete();

    // `path` is the module name as required, and `name` its last word. None when there is no such module.
    std::optional<Support::Bytes> GetAsset(std::string_view path, std::string_view name);
    std::optional<Support::Bytes> GetAssetCode(std::string_view name) const;
    std::optional<Support::Bytes> GetAssetData(std::string_view name);

    static std::string GetRoot(const std::string& path);

private:
    using ArchiveMember = Engine::Ref<Engine::AssetBundle> LuaAssetLoader::*;

    void Open(GameContext& context, const std::string& name, ArchiveMember archive);

    std::weak_ptr<GameContext> mContext;
    Support::Action mCompleted;
    Engine::Ref<Engine::AssetBundle> mAssetBundleLua;
    Engine::Ref<Engine::AssetBundle> mAssetBundleData;
    int mCount = 0;
    int mLoads = 0;  // tells the completions of an earlier Load from the current ones
};

}  // namespace Game
