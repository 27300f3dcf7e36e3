#include "sdk/login_result.h"

#include "sdk/sdk_tools.h"
#include "support/json.h"

namespace Game {

std::string LoginResult::ToJson() const {
    Support::Json json;
    for (const auto& [name, field] : kLoginResultFields)
        json[name] = this->*field ? Support::Json(*(this->*field)) : Support::Json();
    return SdkTools::WriteJson(json);
}

}  // namespace Game
