#pragma once

// The enumerations of the archive settings document. Their numbers and member names are stored in it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/sdk_region_type.h"

namespace Game {

// How a file's name is scrambled. AES, XOR and Confuse scramble its MD5, their Simple forms its path.
// Here and in the other two modes, Undefine means "as the settings say".
enum class AssetBundleNameMode : std::int8_t {
    Undefine,
    None,
    Md5,
    AES,
    AESSimple,
    XOR,
    XORSimple,
    Confuse,
    ConfuseSimple,
};
// How its bytes are encoded.
enum class AssetBundleEncryptMode : std::int8_t { Undefine, None, Offset, AES };
// How its root folder is named: decimal (None), hexadecimal, encrypted, or no folder at all.
enum class AssetBundleRootMode : std::int8_t { Undefine, None, HEX, AES, Empty };

enum class AssetBundleAssetType : std::int8_t { Asset, Map, Record, Config, Version };
enum class AssetBundleBuildPlatform : std::int8_t { Mac, Windows, iOS, Android, WebGL };
// In the package, in the local resource folder, or on a content server.
enum class AssetBundleLocationType : std::int8_t { Streaming, Local, Remote };
// What a lookup does when it finds nothing.
enum class AssetErrorShowMode : std::int8_t { None, Log, Throw };

// kMemberNames<E>[n] names the member of E whose value is n.
template <class E>
inline constexpr auto kMemberNames = nullptr;
template <>
inline constexpr auto kMemberNames<AssetBundleNameMode> =
    std::array{"Undefine", "None", "Md5", "AES", "AESSimple", "XOR", "XORSimple", "Confuse", "ConfuseSimple"};
template <>
inline constexpr auto kMemberNames<AssetBundleEncryptMode> = std::array{"Undefine", "None", "Offset", "AES"};
template <>
inline constexpr auto kMemberNames<AssetBundleRootMode> =
    std::array{"Undefine", "None", "HEX", "AES", "Empty"};
template <>
inline constexpr auto kMemberNames<AssetBundleAssetType> =
    std::array{"Asset", "Map", "Record", "Config", "Version"};
template <>
inline constexpr auto kMemberNames<AssetBundleBuildPlatform> =
    std::array{"Mac", "Windows", "iOS", "Android", "WebGL"};
template <>
inline constexpr auto kMemberNames<AssetBundleLocationType> = std::array{"Streaming", "Local", "Remote"};
template <>
inline constexpr auto kMemberNames<AssetErrorShowMode> = std::array{"None", "Log", "Throw"};

// Names, classifies and resolves the values above. Any thread.
class AssetBundleEnumHelper {
public:
    // The member's name, or the decimal digits of a value that names no member.
    template <class E>
    static std::string GetText(E value) {
        const int number = static_cast<int>(value);
        if (number >= 0 && std::cmp_less(number, kMemberNames<E>.size()))
            return kMemberNames<E>[number];
        return std::to_string(number);
    }
    static std::string GetText(SdkRegionType value);

    // The member of exactly that name.
    template <class E>
    static std::optional<E> FromText(std::string_view name) {
        for (std::size_t number = 0; number < kMemberNames<E>.size(); ++number) {
            if (name == kMemberNames<E>[number])
                return static_cast<E>(number);
        }
        return std::nullopt;
    }

    static bool IsStreaming(AssetBundleLocationType location) {
        return location == AssetBundleLocationType::Streaming;
    }
    static bool IsLocal(AssetBundleLocationType location) {
        return location == AssetBundleLocationType::Local;
    }
    static bool IsRemote(AssetBundleLocationType location) {
        return location == AssetBundleLocationType::Remote;
    }

    static AssetBundleBuildPlatform GetActivePlatform();
    // By the name alone. A "N.map" file is an Asset here; only its readers treat it as a Map.
    static AssetBundleAssetType GetAbAssetType(std::string_view path);
    static AssetBundleLocationType GetAbLocationType(std::string_view root);

    // The mode that the settings give; None, and an error line, when they give none.
    static AssetBundleNameMode GetAssetNameMode(AssetBundleAssetType assetType,
                                                AssetBundleLocationType location);
    static AssetBundleEncryptMode GetAssetEncryptMode(AssetBundleAssetType assetType,
                                                      AssetBundleLocationType location);
    static AssetBundleRootMode GetAssetRootMode(AssetBundleAssetType assetType,
                                                AssetBundleLocationType location);

    // The given mode, unless it is Undefine.
    static AssetBundleNameMode GetAssetNameModeReal(AssetBundleAssetType assetType,
                                                    AssetBundleLocationType location,
                                                    AssetBundleNameMode nameMode);
    static AssetBundleEncryptMode GetAssetEncryptModeReal(AssetBundleAssetType assetType,
                                                          AssetBundleLocationType location,
                                                          AssetBundleEncryptMode encryptMode);
    static AssetBundleRootMode GetAssetRootModeReal(AssetBundleAssetType assetType,
                                                    AssetBundleLocationType location,
                                                    AssetBundleRootMode rootMode);

    // Modes are fixed by the build: these throw NotImplementedError.
    static void SetAssetNameMode(AssetBundleNameMode mode);
    static void SetAssetEncryptMode(AssetBundleEncryptMode mode);
    static void SetAssetRootMode(AssetBundleRootMode mode);
};

}  // namespace Game
