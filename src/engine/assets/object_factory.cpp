/*
 * Turns archive content into assets and copies assets that already exist. DecodeObject chooses the
 * form of the content by the entry's type name; MakeObject then builds from the form it finds and
 * looks at the type again only where several types share a form. Loading and copying data assets
 * both use one table of makers, which registration extends, so a type must be in it before an
 * object of it is made or copied.
 */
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

// The key is the type's short name, the same string that an archive entry carries as its type.
template <class T>
DataAssetMakers::value_type Maker() {
    return {std::string(T::StaticType().Name), []() -> Ref<DataAsset> { return Create<T>(); }};
}

// Built on first use, so the table is ready even for a registration that runs during static
// initialisation.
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
        // A value that is not a string, JSON null included, loads as no object.
        return value.is_string() ? mFindAsset(value.get_ref<const std::string&>(), wanted) : nullptr;
    }

private:
    // Not a copy: the resolver must outlive the links, which here live only as long as one call of
    // MakeFromDocument.
    const AssetResolver& mFindAsset;
};

// Scenes and game objects hold whole hierarchies and have their own readers, so they are matched
// before the table of makers is asked.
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

// Moves the content out of `decoded`, which is spent afterwards. Pictures, sounds and documents
// are told apart by the form they hold; raw bytes may be a font or a text, so there the type
// decides.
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

// Keeps references as they are, for a copy that shares the assets of its original.
class SameLinks final : public Fields::Links {
public:
    void Save(const Ref<Object>& object, Json& value) override {
        // The stored value is the index that the object is about to get, so the size is read
        // before the push: the first reference becomes 0, the second 1.
        value = mLinked.size();
        mLinked.push_back(object);
    }
    Ref<Object> Load(const Json& value, const TypeInfo&) override {
        return mLinked[value.get<std::size_t>()];
    }

private:
    std::vector<Ref<Object>> mLinked;
};

// Copies by writing the original's fields to JSON and reading them back into a new object, so only
// what Describe names is carried over.
Ref<Object> CopyDataAsset(DataAsset& original) {
    const auto maker = Makers().find(original.Type().Name);
    if (maker == Makers().end())
        return nullptr;
    const Ref<DataAsset> copy = maker->second();
    // One instance serves both passes, because the indices written while saving mean something
    // only in its own list.
    SameLinks links;
    Json values = Json::object();
    Fields saving(&values, links);
    original.Describe(saving);
    Fields loading(values, links);
    copy->Describe(loading);
    return copy;
}

// Describe serves loading and saving alike, so it is not const; saving changes nothing.
Ref<Object> CopyUnnamed(Object& original) {
    if (auto* data = Cast<DataAsset>(&original))
        return CopyDataAsset(*data);
    if (const auto* material = Cast<Material>(&original))
        return material->Copy();
    if (const auto* texture = Cast<Texture2D>(&original))
        return texture->Copy();
    if (const auto* array = Cast<Texture2DArray>(&original))
        return array->Copy();
    if (const auto* target = Cast<RenderTexture>(&original)) {
        Ref<RenderTexture> copy =
            Create<RenderTexture>(target->Width(), target->Height(), target->Depth(), target->Format());
        copy->SetPixels(target->Pixels());
        return copy;
    }
    if (const auto* text = Cast<TextAsset>(&original))
        return Create<TextAsset>(text->Bytes());
    // The new font gets its own copy of the bytes and does not share the buffer.
    if (const auto* font = Cast<Font>(&original))
        return Create<Font>(*font->File());
    if (const auto* clip = Cast<AudioClip>(&original))
        return Create<AudioClip>(Sound{clip->Channels(), clip->Frequency(), clip->Samples()});
    return nullptr;
}

}  // namespace

Ref<Object> CopyAsset(const Object& original) {
    Ref<Object> copy = CopyUnnamed(const_cast<Object&>(original));
    if (copy)
        copy->SetName(original.Name() + "(Clone)");
    return copy;
}

void RegisterDataAssetType(const TypeInfo& type, Ref<DataAsset> (*make)()) {
    // Assigning replaces the maker if the name is already there.
    Makers()[std::string(type.Name)] = make;
}

// An unknown type is not refused here. It is parsed as JSON like any data asset, and
// MakeFromDocument rejects it later by its name.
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
    // The name comes from the entry, whatever the type, so the makers need not set one.
    object->SetName(entry.name);
    return object;
}

}  // namespace Engine
