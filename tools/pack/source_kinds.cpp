/*
 * Turns one source file into the objects of its archive. The extension picks a row of a table,
 * which gives the object's type and tells whether the content is a JSON document. A document may
 * then set its own name and, where the row leaves the type empty, has to name its type. A picture
 * is followed by its sprites, which come from the sidecar file beside it or, without one, from
 * defaults.
 */
#include "tools/pack/source_kinds.h"

#include <algorithm>
#include <array>

#include "engine/assets/picture.h"
#include "support/error.h"
#include "support/files.h"
#include "support/json.h"
#include "support/paths.h"
#include "support/text.h"

namespace Pack {

using Engine::ArchiveObject;
using Support::FormatError;
using Support::Json;

namespace {

struct SourceKind {
    std::string_view extension;
    std::string_view type;  // empty: the document names it
    bool isDocument;
};

// Extensions are in lower case because the lookup lowers the file's own first. IsDocumentType
// takes the first row of a type, so rows that share a type must agree on isDocument.
constexpr SourceKind kSourceKinds[] = {
    {".txt", "TextAsset", false},
    {".bytes", "TextAsset", false},
    {".json", "TextAsset", false},
    {".xml", "TextAsset", false},
    {".png", "Texture2D", false},
    {".jpg", "Texture2D", false},
    {".jpeg", "Texture2D", false},
    {".ttf", "Font", false},
    {".otf", "Font", false},
    {".ogg", "AudioClip", false},
    {".prefab", "GameObject", true},
    {".scene", "Scene", true},
    {".mat", "MaterialScriptableObject", true},
    {".shader", "Shader", true},
    {".mesh", "Mesh", true},
    {".anim", "AnimationClip", true},
    {".avatar", "Avatar", true},
    {".controller", "RuntimeAnimatorController", true},
    {".asset", "", true},
};

Json ParseObject(std::string_view text) {
    Json document = Support::ParseJson(text);
    if (!document.is_object())
        throw FormatError("the document is not a JSON object");
    return document;
}

ArchiveObject SpriteOf(const ArchiveObject& texture, const Engine::Picture& picture,
                       const Json& description) {
    using Four = std::array<float, 4>;
    const auto width = static_cast<float>(picture.width);
    const auto height = static_cast<float>(picture.height);
    const std::string name = Support::MemberOr(description, "name", texture.name);
    const auto rect = Support::MemberOr(description, "rect", Four{0, 0, width, height});
    // The rectangle is x, y, width and height, and it may touch the picture's edges. In a picture
    // of 64 by 32, {32, 0, 32, 32} passes, while {40, 0, 32, 32} fails because 72 is more than 64.
    if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > width ||
        rect[1] + rect[3] > height)
        throw FormatError("the sprite \"{}\" does not lie within the picture", name);

    const Json sprite = {{"texture", "asset:" + texture.path + "#Texture2D:"},
                         {"rect", rect},
                         {"pivot", Support::MemberOr(description, "pivot", std::array{0.5F, 0.5F})},
                         {"border", Support::MemberOr(description, "border", Four{})},
                         {"pixelsPerUnit", Support::MemberOr(description, "pixelsPerUnit", 100.0F)}};
    return {{"Sprite", name, texture.path}, Support::ToBytes(Support::ToJsonText(sprite))};
}

void AppendSprites(std::vector<ArchiveObject>& objects, const std::string& sidecarFile) {
    const Engine::Picture picture = Engine::DecodePicture(objects.front().content);
    const Json sidecar =
        Support::FileExists(sidecarFile) ? ParseObject(Support::ReadTextFile(sidecarFile)) : Json::object();
    // A sidecar without "sprites" is itself the one description, and a missing sidecar counts as
    // an empty object, which gives one sprite over the whole picture under the texture's name. An
    // empty list gives no sprites. The texture is fetched by front() each round, since push_back
    // may move the objects.
    for (const Json& description : Support::MemberOr(sidecar, "sprites", std::vector<Json>(1, sidecar)))
        objects.push_back(SpriteOf(objects.front(), picture, description));
}

}  // namespace

std::vector<ArchiveObject> ConvertSourceFile(const std::string& root, const std::string& path) {
    const std::string extension = Support::ToLower(Support::ExtensionOf(path));
    const SourceKind* kind = std::ranges::find(kSourceKinds, extension, &SourceKind::extension);
    if (kind == std::end(kSourceKinds))
        throw FormatError("\"{}\" is not a known kind of asset", extension);

    const std::string file = Support::JoinChecked(root, path);
    std::vector<ArchiveObject> objects;
    // This reference holds until AppendSprites grows the vector, so nothing may use it after that
    // call.
    ArchiveObject& object = objects.emplace_back();
    object.type = kind->type;
    object.name = Support::StemOf(path);
    object.path = path;
    object.content = Support::ReadFile(file);

    if (kind->isDocument) {
        const Json document = ParseObject(Support::AsText(object.content));
        object.name = Support::MemberOr(document, "name", object.name);
        // Only the ".asset" row has no type. In any other document a "type" member is ignored, and
        // the extension decides.
        if (object.type.empty())
            object.type = Support::MemberOr(document, "type", "");
        if (object.type.empty())
            throw FormatError("the document does not name its \"type\"");
    } else if (object.type == "Texture2D") {
        AppendSprites(objects, file + std::string(kSidecarExtension));
    }
    return objects;
}

// A type that the table lacks counts as a document, since the "Sprite" objects made above and the
// types that a ".asset" file names freely hold JSON too.
bool IsDocumentType(std::string_view type) {
    const SourceKind* kind = std::ranges::find(kSourceKinds, type, &SourceKind::type);
    return kind == std::end(kSourceKinds) || kind->isDocument;
}

}  // namespace Pack
