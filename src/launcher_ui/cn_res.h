#pragma once

#include <memory>

#include "engine/runtime/routine.h"
#include "engine/scene/object.h"
#include "launcher_ui/texts/cn_res_keys.h"
#include "launcher_ui/texts/text_format.h"

namespace Game {

class CnResAssetObject;
class GameContext;

// The texts that the launcher shows before there are scripts, in the current language. A key without a text
// translates to itself, so a finished text can be passed wherever a key is asked for. Main thread only.
class CnRes : public CnResKeys, public std::enable_shared_from_this<CnRes> {
public:
    static constexpr const char* Name = "CnRes";
    static constexpr const char* FILE_NAME = "DataCnResAsset.asset";

    // Belongs to the current context.
    CnRes();

    // A null context is the current one.
    static std::string GetText(const std::string& key, GameContext* ctx = nullptr);
    // The translation with its placeholders filled, each argument as its placeholder's format asks
    // (text_format.h). A text with a bad placeholder is logged and returned as it is.
    static std::string GetTextFormat(const std::string& key, GameContext* ctx,
                                     std::initializer_list<FormatArgument> arguments);
    // These two put their arguments in as their usual text, whatever format their placeholders name.
    template <std::convertible_to<FormatArgument> A>
    static std::string GetTextFormat(const std::string& key, const A& argument, GameContext* ctx = nullptr) {
        return GetTextFormat(key, ctx, {FormatArgument(argument).ToText()});
    }
    template <std::convertible_to<FormatArgument> A, std::convertible_to<FormatArgument> B>
    static std::string GetTextFormat(const std::string& key, const A& first, const B& second,
                                     GameContext* ctx = nullptr) {
        return GetTextFormat(key, ctx, {FormatArgument(first).ToText(), FormatArgument(second).ToText()});
    }

    // Loads the built-in document, and then the archive's when the manifest lists one. `endAction` runs
    // once, whatever fails, unless the context is disposed first.
    void LoadAsync(Support::Action endAction);
    // Replaces the document in use; none changes nothing.
    void UpdateRes(const Engine::Ref<CnResAssetObject>& document);
    std::string GetTextImpl(const std::string& key) const;

    // Whether an archive of the kind Asset lies in the local resource folder.
    bool CheckExistLocalAsset(const std::string& physicalPath, const std::string& md5) const;

private:
    std::shared_ptr<GameContext> LiveContext() const;
    void LoadArchiveCopy();
    static Engine::Routine ReadArchive(std::shared_ptr<CnRes> self, std::string path, std::string md5);
    void RunEndActions();

    std::weak_ptr<GameContext> mContext;
    std::vector<Support::Action> mEndActions;
    Engine::Ref<CnResAssetObject> mTextObj;
};

}  // namespace Game
