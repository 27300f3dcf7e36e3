/*
 * Downloads a Lua script that belongs to the installed resource version and hands it to the
 * context when the step fires. A failed download and a skipped one end in Fire too, so the launch
 * goes on without a script.
 */
#include "patch/update/hotswap_processor.h"

#include "core/base/log.h"
#include "core/config/base_setting.h"
#include "core/context/game_context.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"
#include "patch/update/update_tools.h"

namespace Game {

HotswapProcessor::HotswapProcessor(GameContext& context, std::function<void()> endAc)
    : BaseProcessor(context) {
    BaseProcessor::AddEndEvent(std::move(endAc));
}

void HotswapProcessor::DealImpl() {
    const BaseSetting::Pointer setting = BaseSetting::LocalSetting();
    // Without a local setting there is no version from which to build the address.
    if (!ctx().NeedHotswap || !setting)
        return Fire();

    const std::string url = ctx().PatchPath + "/" + setting->ResVersion() + "/_hotswap.lua";
    Log::Debug("hotwap, url: " + url);
    FetchPatchFile({.url = url, .tryCount = 10, .alertTxt = CnRes::ERROR_8, .isSkipCert = true},
                   Guard([this](Support::ByteView body) {
                       mHotswapTxt = Support::ToText(body);
                       Fire();
                   }),
                   Guard([this](const std::string& message) {
                       Log::Info("检查hotswap失败, error: " + ShortMessage(message));
                       ctx().GetLoadingPage().Show(CnRes::ERROR_1);
                       Fire();
                   }));
}

void HotswapProcessor::FireImpl() {
    // If nothing was downloaded, the empty value is assigned all the same and replaces what the
    // context held.
    ctx().HotswapLuaTxt = mHotswapTxt;
}

}  // namespace Game
