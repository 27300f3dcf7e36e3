#pragma once

#include <cstdint>
#include <string>

namespace Game {

// Assigns the installation to variant 1 or 2 of the game's content, and keeps that choice across launches.
// What a variant changes is up to the scripts. Main thread only.
class ABVersion {
public:
    static inline bool Enabled = false;
    // From this time on, in seconds since 1970, an installation that has no variant yet gets 2. 0: never.
    static inline int Timestamp = 0;
    static inline std::string VersionKey = "ab_version_value";  // the preference

    // The variant that was set, else the stored one, else the one of this moment; the same from then on.
    static int GetVersion();
    // Stores it too. 0 or less decides anew.
    static void SetVersion(int ver);
    static void Save(bool noSave);
    static bool CheckOpen() { return Enabled && GetVersion() > 1; }

    // The variant's number unless a suffix was set.
    static std::string GetSuffix() { return sSuffix.empty() ? std::to_string(GetVersion()) : sSuffix; }
    static void SetSuffix(const std::string& suffix) { sSuffix = suffix; }

    static std::int64_t GetNowTimestamp();

private:
    static inline int sVersion = 0;
    static inline std::string sSuffix;
};

}  // namespace Game
