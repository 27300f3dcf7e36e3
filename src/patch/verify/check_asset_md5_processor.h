#pragma once

#include "core/launch/base_processor.h"

namespace Game {

// Checks the local files against the MD5s of the local manifest and downloads those that differ.
class CheckAssetMd5Processor : public BaseProcessor {
public:
    void Init(std::function<void()> completedAction) { SetEndEvent(std::move(completedAction)); }

protected:
    void DealImpl() override { Fire(); }
};

}  // namespace Game
