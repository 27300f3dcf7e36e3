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

}  // namespace Testing
