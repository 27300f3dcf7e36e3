// The readers of the build settings XML and the configuration XML.

#include "core/base/log.h"
#include "core/config/cs_version.h"
#include "core/config/info_config.h"
#include "core/context/game_context.h"
#include "support/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;  // its error line names the file, which takes a package
    Game::Log::SetLev(static_cast<int>(Game::Log::LogLevel::Close));
    const std::string text = Support::ToText({data, size});
    try {
        Game::CSVersion::InitCSVersionImpl(text);
        Game::InfoConfig::InitConfigImpl(text);
    } catch (const Support::FormatError&) {
        return 0;
    }
    Game::GameContext::GetInstance().UpdateSupportLanguage(Game::CSVersion::supportLanguage);
    return 0;
}
