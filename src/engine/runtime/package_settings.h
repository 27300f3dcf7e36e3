// Endpoints, keys and other values that belong to one build and not to the code. They lie in the package as
// one JSON object, with a section for each of their readers; docs/settings.md lists them.
#pragma once

#include <string>
#include <string_view>

#include "support/json_fwd.h"

namespace Engine {

// A path names a value through its sections: "net/pinned_key". Any thread.
class PackageSettings {
public:
    static constexpr const char* kFileName = "app_settings.json";

    // Reads the package's file; a package without one has no settings. Throws when it is unreadable or no
    // JSON object.
    static void Load(const std::string& packageFolder);
    // Replaces all settings.
    static void Set(Support::Json settings);

    // Null when there is no such value.
    static Support::Json Get(std::string_view path);
    // The fallback when there is no text at that path.
    static std::string Text(std::string_view path, std::string_view fallback = {});
};

}  // namespace Engine
