#include "core/config/normal_json.h"

#include "engine/runtime/engine_log.h"
#include "sdk/sdk_tools.h"
#include "support/json.h"
#include "support/text.h"

namespace Game {

NormalJson::NormalJson(std::string text) : srcString(std::move(text)) {
    if (Support::IsBlank(srcString))
        return;
    try {
        if (const Support::Json data = Support::ParseJson(srcString); data.is_structured())
            table = Parse(data);
    } catch (const std::exception& error) {
        Engine::LogWarning("NormalJson error " + Support::Describe(error));
    }
}

Binding::Table NormalJson::Parse(const Support::Json& data, Binding::State* state) {
    try {
        return SdkTools::ToLuaTable(data, state);
    } catch (const std::exception& error) {
        Engine::LogWarning("NormalJson Parse error " + Support::Describe(error));
        return {};
    }
}

}  // namespace Game
