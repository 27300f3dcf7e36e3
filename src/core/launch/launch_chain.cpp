/*
 * Builds the list of launch steps in the order they are to run. Steps within one Group are handed
 * to a single MultipleProcessor and count as one entry of the list. Nothing is dealt here;
 * GameContext::SequenceRunProcessors can link the entries and start the first.
 */
#include "core/launch/launch_chain.h"

#include "core/context/game_context.h"
#include "core/launch/action_processor.h"
#include "core/launch/multiple_processor.h"
#include "core/launch/steps/base_setting_processor.h"
#include "core/launch/steps/check_remote_php_processor.h"
#include "core/launch/steps/local_processors.h"
#include "core/launch/steps/rerun_processors.h"
#include "core/launch/steps/sdk_start_processor.h"
#include "core/launch/steps/xml_processors.h"
#include "patch/version/check_local_game_version_processor.h"
#include "patch/version/check_remote_game_processor.h"

namespace Game {
namespace {

template <class... Steps>
std::shared_ptr<IProcessor> Group(GameContext& context) {
    // The pack expands inside braces, so the steps are constructed from left to right, in the
    // order of the template arguments.
    return std::make_shared<MultipleProcessor>(context, ProcessorList{std::make_shared<Steps>(context)...});
}

}  // namespace

// The last entry has no action of its own and so ends as soon as it is dealt, which calls
// OnCompleted. Its lambda may hold the context by reference because the step itself owns a shared
// pointer to that context.
ProcessorList MakeLaunchChain(GameContext& context) {
    return {
        Group<OpenVersionProcessor, XmlCSVersionProcessor>(context),
        Group<SdkStartProcessor, SplashProcessor, CheckLocalGameVersionProcessor>(context),
        Group<LoadLanguageProcessor, XmlInfoConfigProcessor, BaseSettingProcessor, InitLuaSvrProcessor>(
            context),
        std::make_shared<CheckRemotePhpProcessor>(context),
        std::make_shared<LoadLuaCoreProcessor>(context),
        std::make_shared<LoadingPageProcessor>(context),
        std::make_shared<CheckWebEndProcessor>(context),
        std::make_shared<CheckRemoteGameProcessor>(context),
        std::make_shared<CheckFinishProcessor>(context),
        std::make_shared<ActionProcessor>(context, nullptr, [&context] { context.OnCompleted(); }),
    };
}

}  // namespace Game
