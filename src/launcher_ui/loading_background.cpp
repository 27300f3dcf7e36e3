/*
 * Works out, from the screen settings and the dates passed in, how large the loading background is
 * drawn and which one a player gets.
 */
#include "launcher_ui/loading_background.h"

#include "engine/runtime/runtime.h"
#include "support/text.h"

namespace Game {

float BackgroundScale(Engine::Vector2 pictureSize) {
    const Engine::ScreenSettings& screen = Engine::Runtime::Get().Screen;
    const float aspect = static_cast<float>(screen.Width) / static_cast<float>(screen.Height);
    const float toCoverWidth = pictureSize.x > 0 ? aspect / (pictureSize.x / pictureSize.y) : 0;
    // A 2400 x 1080 screen with a 1280 x 720 picture gives 2.222 / 1.778 = 1.25. On a 4:3 screen
    // that ratio is only 0.75, and 1280 / 1.333 / 720 = 1.333 is used.
    return toCoverWidth > 1 ? toCoverWidth : std::max(1280 / aspect / 720, 1.0f);
}

int BackgroundIndexOn(std::chrono::local_days today, std::string_view timeReg, std::string_view timeLogin,
                      bool heads) {
    constexpr std::int64_t kDay = 86400;
    constexpr int kFirstWeekBase = 2000;
    constexpr int kWeek = 7;

    const std::int64_t midnight = std::chrono::local_seconds(today).time_since_epoch().count();
    const auto registered = Support::ParseNumber<std::int64_t>(timeReg);
    if (!registered || midnight <= *registered)
        return kFirstWeekBase + 1;
    const auto loggedIn = Support::ParseNumber<std::int64_t>(timeLogin);
    // Capped at seven days, so the day count fits an int however old the registration is.
    const std::int64_t since = midnight - std::max(*registered, midnight - kWeek * kDay);
    // Registered yesterday at 18:00, `since` is 6 hours: 0 + 1, plus 1 after a login today, gives
    // 2002. An unreadable login time adds nothing.
    const int days = static_cast<int>(since / kDay) + 1 + (loggedIn > midnight ? 1 : 0);
    if (days < kWeek)
        return kFirstWeekBase + days;
    return heads ? 1001 : 1002;
}

}  // namespace Game
