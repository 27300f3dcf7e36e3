#include "core/launch/steps/packaged_file.h"

#include "core/base/log.h"
#include "core/context/game_context.h"
#include "core/loader/loader_manager.h"
#include "engine/web/web_request.h"

namespace Game {

void LoadPackagedFile(GameContext& context, const std::string& name, const std::string& failurePrefix,
                      const std::function<void(Support::ByteView datas)>& done) {
    context.LoaderManager->LoadFromStreaming(std::make_shared<LoadTask>(
        name, [done](const LoadTaskPtr& task) { done(task->webRequest->Download->Data()); },
        [done, failurePrefix](const std::string& error) {
            Log::Error(failurePrefix + error);
            done({});
        }));
}

}  // namespace Game
