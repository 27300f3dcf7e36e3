#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// Small values that outlive the process, for the main thread. Reached through Runtime::Prefs(). A value
// read as another kind than it was written gives the fallback. They are saved on pause and on quit too.
class Preferences {
public:
    // A file that cannot be read is logged and counts as empty.
    explicit Preferences(std::string path);

    bool HasKey(std::string_view key) const { return mValues.contains(key); }
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;

    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Replaces the file whole, if anything changed. A failure is logged, and the next call tries again.
    bool Save();

private:
    using Value = std::variant<std::string, int, float>;

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);

    std::string mPath;
    std::map<std::string, Value, std::less<>> mValues;
    bool mChanged = false;
};

}  // namespace Engine
