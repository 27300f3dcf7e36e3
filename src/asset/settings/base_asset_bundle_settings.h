#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "asset/settings/asset_bundle_enums.h"

namespace Game {

// The two key texts of a platform or location. A missing text is not an empty one: names can be
// scrambled with empty keys, but not with missing ones.
struct EncryptKeys {
    std::optional<std::string> key1;
    std::optional<std::string> key2;

    bool HasBoth() const { return key1 && key2 && !key1->empty() && !key2->empty(); }
    bool operator==(const EncryptKeys&) const = default;
};

// The model of the archive settings document (docs/formats.md): region, platform, location, asset type.
// All of it is plain values, so assignment is a deep copy. A lookup that finds nothing gives null.
class BaseAssetBundleSettings {
public:
    // Values by the enumeration member `Key` that each of them holds.
    template <class E, class Data, E Data::*Key>
    class BaseDataMap : public std::map<E, Data> {
    public:
        BaseDataMap() = default;
        BaseDataMap(std::initializer_list<Data> all) {
            for (const Data& data : all)
                Set(data);
        }

        void Set(const Data& data) { this->insert_or_assign(data.*Key, data); }
        const Data* Get(E key) const {
            const auto found = this->find(key);
            return found == this->end() ? nullptr : &found->second;
        }
        bool ContainsKey(E key) const { return this->contains(key); }
        bool Remove(E key) { return this->erase(key) > 0; }
        bool Remove(const Data& data) { return Remove(data.*Key); }
    };

    struct AssetData {
        AssetBundleAssetType AssetType{};
        AssetBundleNameMode NameMode{};
        AssetBundleEncryptMode EncryptMode{};
        AssetBundleRootMode RootMode{};

        std::string ToString() const;
        bool operator==(const AssetData&) const = default;
    };
    using AssetDataMap = BaseDataMap<AssetBundleAssetType, AssetData, &AssetData::AssetType>;

    struct LocationData {
        AssetBundleLocationType LocationType{};
        AssetDataMap AssetMap;
        std::string EncryptKey1;  // empty: the platform's applies
        std::string EncryptKey2;

        bool operator==(const LocationData&) const = default;
    };
    using LocationDataMap = BaseDataMap<AssetBundleLocationType, LocationData, &LocationData::LocationType>;

    // The file names of one archive key.
    struct AssetNameData {
        std::string OriginName;
        std::string StreamingName;
        std::string LocalName;
        std::string RemoteName;

        const std::string& GetName(AssetBundleLocationType location) const;
    };
    using AssetNameMap = std::map<std::string, AssetNameData, std::less<>>;

    struct PlatformData {
        AssetBundleBuildPlatform Platform{};
        LocationDataMap LocationMap;
        AssetNameMap NameMap;
        std::optional<std::string> EncryptKey1;
        std::optional<std::string> EncryptKey2;

        const AssetDataMap* GetAssetDataMap(AssetBundleLocationType location) const;
        const AssetData* GetAssetData(AssetBundleAssetType assetType, AssetBundleLocationType location) const;
        const AssetNameData* GetAssetNameData(std::string_view name) const;
        // Each key is the location's own where it has one, else the platform's.
        EncryptKeys GetKeys(std::optional<AssetBundleLocationType> location) const;

        // The name map does not count.
        bool operator==(const PlatformData& other) const;
    };
    using PlatformDataMap = BaseDataMap<AssetBundleBuildPlatform, PlatformData, &PlatformData::Platform>;

    struct RegionData {
        SdkRegionType RegionType = SdkRegionType::China;
        PlatformDataMap PlatformMap;
        std::optional<std::string> DefaultLanguage;
        std::optional<std::string> SupportLanguage;

        // Throws FormatError. The document `null` is an empty region.
        static RegionData Parse(std::string_view document);
        std::string ToDocument() const;

        bool operator==(const RegionData&) const = default;
    };
};

}  // namespace Game
