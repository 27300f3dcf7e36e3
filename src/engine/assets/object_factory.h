#pragma once

// From the content of an archive object to an asset, in two steps of which the costly one needs no engine.

#include <memory>
#include <variant>

#include "engine/assets/archive.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/picture.h"
#include "engine/scene/templates.h"
#include "support/json.h"

namespace Engine {

struct DecodedObject {
    std::variant<Support::Bytes, Picture, Sound, Support::Json> content;
};

// Any thread. Throws FormatError.
std::shared_ptr<DecodedObject> DecodeObject(const ArchiveEntry& entry, Support::Bytes content);

// Throws FormatError, also for a type that nobody registered.
Ref<Object> MakeObject(const ArchiveEntry& entry, DecodedObject decoded, const AssetResolver& findAsset);

// A copy of an asset, named as it is with "(Clone)", that refers to the same assets as it does: a material,
// a texture, a sprite or another data asset, a text, a font or a sound. Null for what is no asset or holds
// others (a scene object, an archive, a scene) and for the text renderer's glyph atlas.
Ref<Object> CopyAsset(const Object& original);

}  // namespace Engine
