/*
 * Reads a flat JSON object into a map of typed values, answers from that map, and writes it back
 * on Save. The writing methods raise mChanged only for a real difference. Save clears it only once
 * the file has been replaced, so a failed save leaves the work to be done again.
 */
#include "engine/runtime/preferences.h"

#include "engine/runtime/engine_log.h"
#include "support/error.h"
#include "support/files.h"
#include "support/json.h"

namespace Engine {

Preferences::Preferences(std::string path) : mPath(std::move(path)) {
    if (!Support::FileExists(mPath))
        return;
    try {
        const Support::Json stored = Support::ParseJson(Support::ReadTextFile(mPath));
        if (!stored.is_object())
            throw Support::FormatError("it holds no JSON object");
        for (const auto& [key, value] : stored.get_ref<const Support::Json::object_t&>()) {
            // Values of other kinds, such as true or an array, are skipped, and so are missing
            // from the file after the next write.
            if (value.is_string())
                mValues[key] = value.get<std::string>();
            else if (value.is_number_integer())
                mValues[key] = value.get<int>();
            else if (value.is_number_float())
                mValues[key] = value.get<float>();
        }
    } catch (const Support::Error& error) {
        LogError(fmt::format("The preferences in {} cannot be read: {}", mPath, error.what()));
    }
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
    const auto found = mValues.find(key);
    // Another kind gives null here: GetFloat on a key that holds the int 7 returns the fallback,
    // not 7.
    const T* value = found == mValues.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

void Preferences::Set(std::string_view key, Value value) {
    const auto [entry, added] = mValues.try_emplace(std::string(key));
    // A new entry starts out as an empty string. Without `added`, storing an empty text under a
    // new key would not count as a change.
    mChanged |= added || entry->second != value;
    entry->second = std::move(value);
}

void Preferences::DeleteKey(std::string_view key) {
    mChanged |= mValues.erase(std::string(key)) > 0;
}

void Preferences::DeleteAll() {
    // Asked before the map is cleared, while it still tells whether there was anything to delete.
    mChanged |= !mValues.empty();
    mValues.clear();
}

bool Preferences::Save() {
    if (!mChanged)
        return true;
    Support::Json stored = Support::Json::object();
    for (const auto& [key, value] : mValues)
        std::visit([&](const auto& held) { stored[key] = held; }, value);
    try {
        Support::ReplaceFile(mPath, Support::ToJsonText(stored, 2));
        mChanged = false;
    } catch (const Support::FileError& error) {
        LogError(fmt::format("The preferences cannot be saved: {}", error.what()));
    }
    return !mChanged;
}

}  // namespace Engine
