#include "engine/assets/object_factory.h"

#include "engine/assets/font.h"
#include "engine/assets/material.h"
#include "engine/assets/model.h"
#include "engine/assets/scene_asset.h"
#include "engine/assets/sprite.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/fields.h"
#include "support/error.h"

namespace Engine {

using Support::Bytes;
using Support::Json;

namespace {

using DataAssetMakers = Support::TextMap<Ref<DataAsset> (*)()>;

template <class T>
DataAssetMakers::value_type Maker() {
    return {std::string(T::StaticType().Name), []() -> Ref<DataAsset> { return Create<T>(); }};
}

DataAssetMakers& Makers() {
    static DataAssetMakers makers{Maker<Sprite>(), Maker<Shader>(),
                                  Maker<Mesh>(),   Maker<AnimationClip>(),
                                  Maker<Avatar>(), Maker<RuntimeAnimatorController>()};
    return makers;
}

class AssetLinks final : public Fields::Links {
public:
    explicit AssetLinks(const AssetResolver& findAsset) : mFindAsset(findAsset) {}

    void Save(const Ref<Object>&, Json&) override {}
    Ref<Object> Load(const Json& value, const TypeInfo& wanted) override {
        return value.is_string() ? mFindAsset(value.get_ref<const std::string&>(), wanted) : nullptr;
    }

private:
    const AssetResolver& mFindAsset;
};

Ref<Object> MakeFromDocument(const std::string& type, const Json& document, const AssetResolver& findAsset) {
    if (type == GameObject::StaticType().Name)
        return ReadTemplate(document, findAsset);
    if (type == Scene::StaticType().Name)
        return Create<Scene>(ReadSceneObjects(document, findAsset));

    const auto maker = Makers().find(type);
    if (maker == Makers().end())
        throw Support::FormatError("the type {} is unknown", type);
    const Ref<DataAsset> asset = maker->second();
    AssetLinks links(findAsset);
    Fields fields(document, links);
    asset->Describe(fields);
    return asset;
}

Ref<Object> MakeUnnamed(const std::string& type, DecodedObject& decoded, const AssetResolver& findAsset) {
    if (auto* picture = std::get_if<Picture>(&decoded.content))
        return Create<Texture2D>(std::move(*picture));
    if (auto* sound = std::get_if<Sound>(&decoded.content))
        return Create<AudioClip>(std::move(*sound));
    if (auto* document = std::get_if<Json>(&decoded.content))
        return MakeFromDocument(type, *document, findAsset);
    if (type == Font::StaticType().Name)
        return Create<Font>(std::move(std::get<Bytes>(decoded.content)));
    return Create<TextAsset>(std::move(std::get<Bytes>(decoded.content)));
}

}  // namespace

void RegisterDataAssetType(const TypeInfo& type, Ref<DataAsset> (*make)()) {
    Makers()[std::string(type.Name)] = make;
}

std::shared_ptr<DecodedObject> DecodeObject(const ArchiveEntry& entry, Bytes content) {
    auto decoded = std::make_shared<DecodedObject>();
    if (entry.type == TextAsset::StaticType().Name || entry.type == Font::StaticType().Name)
        decoded->content.emplace<Bytes>(std::move(content));
    else if (entry.type == Texture2D::StaticType().Name)
        decoded->content.emplace<Picture>(DecodePicture(content));
    else if (entry.type == AudioClip::StaticType().Name)
        decoded->content.emplace<Sound>(DecodeOgg(content));
    else
        decoded->content.emplace<Json>(Support::ParseJson(Support::AsText(content)));
    return decoded;
}

Ref<Object> MakeObject(const ArchiveEntry& entry, DecodedObject decoded, const AssetResolver& findAsset) {
    Ref<Object> object = MakeUnnamed(entry.type, decoded, findAsset);
    object->SetName(entry.name);
    return object;
}

}  // namespace Engine
