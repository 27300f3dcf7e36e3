// The readers of the base setting and of the remote settings document.

#include "core/base/log.h"
#include "core/config/base_setting.h"
#include "core/context/game_context.h"
#include "engine/runtime/engine_log.h"
#include "engine/runtime/runtime.h"
#include "support/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Game::Log::SetLev(static_cast<int>(Game::Log::LogLevel::Close));
    Engine::SetLogEnabled(false);
    // Nothing can be written below this data folder, so preferences stay in memory.
    const Engine::Runtime runtime({.PackageFolder = "/dev/null", .DataFolder = "/dev/null"});
    const auto context = Game::GameContext::GetInstance().shared_from_this();
    const std::string text = Support::ToText({data, size});

    try {
        context->ConvertLocalBaseSetting(Game::BaseSetting(text, Game::AssetBundleLocationType::Local));
        context->GetNextCheckGamePath(context->CheckGamePath);
    } catch (const Support::FormatError&) {
    }
    context->UpdatePhpJson(text);
    context->Dispose();
    return 0;
}
