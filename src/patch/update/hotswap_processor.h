#pragma once

#include "core/launch/base_processor.h"

namespace Game {

// Fetches the hot-swap script of the installed version into the context's HotswapLuaTxt. The step ends
// whether or not there is one.
class HotswapProcessor : public BaseProcessor {
public:
    HotswapProcessor(GameContext& context, std::function<void()> endAc);

protected:
    void DealImpl() override;
    void FireImpl() override;

private:
    std::optional<std::string> mHotswapTxt;
};

}  // namespace Game
