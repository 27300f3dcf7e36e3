/*
 * Holds one JSON object of settings for the whole process, behind a lock. Load reads and checks
 * the file before it takes the lock, then Set replaces the object; Text reads through Get.
 */
#include "engine/runtime/package_settings.h"

#include <mutex>

#include "support/error.h"
#include "support/files.h"
#include "support/json.h"
#include "support/text.h"

namespace Engine {
namespace {

std::mutex sLock;
Support::Json sSettings;

}  // namespace

void PackageSettings::Load(const std::string& packageFolder) {
    const std::string path = packageFolder + "/" + kFileName;
    if (!Support::FileExists(path)) {
        Set(nullptr);
        return;
    }
    auto settings = Support::TryParseJson(Support::ReadTextFile(path));
    // Thrown before Set, so a bad file leaves the earlier settings in place.
    if (!settings || !settings->is_object())
        throw Support::FormatError("{} is not a JSON object", path);
    Set(std::move(*settings));
}

void PackageSettings::Set(Support::Json settings) {
    const std::lock_guard lock(sLock);
    sSettings = std::move(settings);
}

Support::Json PackageSettings::Get(std::string_view path) {
    const std::lock_guard lock(sLock);
    const Support::Json* value = &sSettings;
    // For "net/pinned_key" this finds "net" in the root, then "pinned_key" inside it.
    for (const std::string& name : Support::Split(path, "/")) {
        value = Support::FindMember(*value, name);
        if (!value)
            return nullptr;
    }
    // Copied while the lock is held, because Set may replace the object right after.
    return *value;
}

std::string PackageSettings::Text(std::string_view path, std::string_view fallback) {
    const Support::Json value = Get(path);
    return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

}  // namespace Engine
