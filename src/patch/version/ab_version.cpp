#include "patch/version/ab_version.h"

#include <fmt/chrono.h>

#include "core/base/log.h"
#include "engine/runtime/preferences.h"
#include "engine/runtime/runtime.h"
#include "support/text.h"

namespace Game {
namespace {

int StoredVersion() {
    const std::string text = Engine::Runtime::Get().Prefs().GetString(ABVersion::VersionKey);
    return Support::ParseNumber<int>(text).value_or(0);
}

}  // namespace

int ABVersion::GetVersion() {
    if (sVersion <= 0)
        sVersion = StoredVersion();
    if (sVersion <= 0)
        sVersion = Timestamp > 0 && GetNowTimestamp() >= Timestamp ? 2 : 1;
    return sVersion;
}

void ABVersion::SetVersion(int ver) {
    sVersion = ver;
    Save(false);
    Log::Info("ABVersion.SetVersion, ver: {}", ver);
}

void ABVersion::Save(bool noSave) {
    if (StoredVersion() == GetVersion())
        return;
    Engine::Preferences& prefs = Engine::Runtime::Get().Prefs();
    prefs.SetString(VersionKey, std::to_string(GetVersion()));
    if (!noSave)
        prefs.Save();
}

std::int64_t ABVersion::GetNowTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Engine::Time().WallNow());
    Log::Info("GetNowTimestamp, min: {:%F %T}, now: {:%F %T}, timestamp: {}", fmt::gmtime(0),
              fmt::gmtime(now), now);
    return now;
}

}  // namespace Game
