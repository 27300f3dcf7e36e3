#pragma once

#include <string>
#include <string_view>

namespace Testing {

// Archive settings for as long as it lives, with no names or swap table left from other settings.
class ArchiveSettings {
public:
    // From the JSON of the document's "Android" entry. The default has only the names "lua.single" and
    // "data.single", and so the built-in modes.
    explicit ArchiveSettings(std::string_view platformData = R"({"NameMap": {
        "lua": {"StreamingName": "lua.single", "LocalName": "lua.single"},
        "luaData": {"StreamingName": "data.single", "LocalName": "data.single"}}})");
    ArchiveSettings(const ArchiveSettings&) = delete;
    ArchiveSettings& operator=(const ArchiveSettings&) = delete;
    ~ArchiveSettings() { Forget(); }

    // The next lookup reads the package again, as in a new process.
    static void Forget();
};

// For a fixture whose launches install a package's archive settings: whatever settings are in use when it
// ends are forgotten, so that the next test reads its own. Declare it before what uses them.
class ForgetArchiveSettings {
public:
    ForgetArchiveSettings() = default;
    ForgetArchiveSettings(const ForgetArchiveSettings&) = delete;
    ForgetArchiveSettings& operator=(const ForgetArchiveSettings&) = delete;
    ~ForgetArchiveSettings() { ArchiveSettings::Forget(); }
};

}  // namespace Testing
