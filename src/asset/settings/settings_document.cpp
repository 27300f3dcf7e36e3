// The archive settings model as JSON. Each type lists its members once, for reading and for writing.

#include "asset/settings/base_asset_bundle_settings.h"
#include "support/error.h"
#include "support/json.h"

namespace Game {
namespace {

using Model = BaseAssetBundleSettings;
using Support::Json;

// Accepts a type with or without const, so that one Members overload serves Read, which fills the
// object, and Write, which sees it as const.
template <class T, class Data>
concept Is = std::same_as<std::remove_const_t<T>, Data>;

// The texts are the JSON keys in both directions: changing one makes existing documents lose that
// member silently, as Read skips what it does not find.
void Members(Is<Model::AssetData> auto& data, auto visit) {
    visit("AssetType", data.AssetType);
    visit("NameMode", data.NameMode);
    visit("EncryptMode", data.EncryptMode);
    visit("RootMode", data.RootMode);
}

void Members(Is<Model::AssetNameData> auto& data, auto visit) {
    visit("OriginName", data.OriginName);
    visit("StreamingName", data.StreamingName);
    visit("LocalName", data.LocalName);
    visit("RemoteName", data.RemoteName);
}

void Members(Is<Model::LocationData> auto& data, auto visit) {
    visit("LocationType", data.LocationType);
    visit("AssetMap", data.AssetMap);
    visit("EncryptKey1", data.EncryptKey1);
    visit("EncryptKey2", data.EncryptKey2);
}

void Members(Is<Model::PlatformData> auto& data, auto visit) {
    visit("Platform", data.Platform);
    visit("LocationMap", data.LocationMap);
    visit("NameMap", data.NameMap);
    visit("EncryptKey1", data.EncryptKey1);
    visit("EncryptKey2", data.EncryptKey2);
}

void Members(Is<Model::RegionData> auto& data, auto visit) {
    visit("RegionType", data.RegionType);
    visit("PlatformMap", data.PlatformMap);
    visit("DefaultLanguage", data.DefaultLanguage);
    visit("SupportLanguage", data.SupportLanguage);
}

// True for std::string and for std::optional<std::string> alike, since both can be assigned a
// string.
template <class T>
concept Text = std::is_assignable_v<T&, std::string>;
template <class T>
concept Map = requires { typename T::mapped_type; };

// Declared ahead because ReadEntries and Read call each other for nested maps.
template <class T>
void Read(std::string_view name, const Json& value, T& out);

// An entry under a key that names no member is checked like any other, and then never found.
template <Map T>
void ReadEntries(const Json& object, T& out) {
    for (const auto& [key, value] : object.items()) {
        // A null entry leaves its key out of the map instead of adding a default one.
        if (value.is_null())
            continue;
        // Starts fresh for each key, so members that the JSON leaves out keep their defaults and
        // take nothing from the entry before.
        typename T::mapped_type entry;
        Read(key, value, entry);
        if constexpr (!std::is_enum_v<typename T::key_type>)
            out[key] = std::move(entry);
        else if (const auto member = AssetBundleEnumHelper::FromText<typename T::key_type>(key))
            out[*member] = std::move(entry);
    }
}

template <class T>
void Read(std::string_view name, const Json& value, T& out) {
    // Enums come before the null test on purpose: null is an error for an enum, while a text, map
    // or object keeps the value it had.
    if constexpr (std::is_enum_v<T>) {
        // Only the range of the underlying type is checked, not whether an enumerator has that
        // number. With an unsigned one-byte type, 300 would be refused and 200 kept.
        if (!value.is_number_integer() ||
            !std::in_range<std::underlying_type_t<T>>(value.get<std::int64_t>()))
            Support::ThrowWrongKind(name, value);
        out = static_cast<T>(value.get<std::int64_t>());
    } else if (value.is_null()) {
        return;
    } else if (Text<T> ? !value.is_string() : !value.is_object()) {
        Support::ThrowWrongKind(name, value);
    } else if constexpr (Text<T>) {
        out = value.get<std::string>();
    } else if constexpr (Map<T>) {
        ReadEntries(value, out);
    } else {
        Members(out, [&](std::string_view key, auto& member) {
            // The search goes by member, so JSON keys that no member asks for are ignored.
            if (const Json* found = Support::FindMember(value, key))
                Read(key, *found, member);
        });
    }
}

template <class T>
Json Write(const T& value) {
    // Starting from an object makes an empty map come out as {} and not as null.
    Json json = Json::object();
    if constexpr (std::is_enum_v<T>) {
        json = static_cast<int>(value);
    } else if constexpr (Text<T>) {
        // A plain string converts to a temporary optional that this reference keeps alive, so one
        // branch serves both text types. An absent text is written as null, which Read skips.
        const std::optional<std::string>& text = value;
        json = text ? Json(*text) : Json();
    } else if constexpr (Map<T>) {
        for (const auto& [key, entry] : value) {
            // Enum keys are written as text, to be matched by FromText on reading, whereas enum
            // values are written as numbers.
            if constexpr (std::is_enum_v<typename T::key_type>)
                json[AssetBundleEnumHelper::GetText(key)] = Write(entry);
            else
                json[key] = Write(entry);
        }
    } else {
        Members(value, [&](const char* key, const auto& member) { json[key] = Write(member); });
    }
    return json;
}

}  // namespace

// An exception from a wrong kind of value leaves no partial result: the half-filled region is
// dropped with the call. GetInstance catches it and goes on with the defaults.
Model::RegionData Model::RegionData::Parse(std::string_view document) {
    RegionData region;
    Read("the archive settings", Support::ParseJson(document), region);
    return region;
}

std::string Model::RegionData::ToDocument() const {
    return Support::ToJsonText(Write(*this));
}

}  // namespace Game
