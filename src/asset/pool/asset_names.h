#pragma once

// The naming rules that the client and the packer must agree on.
//
// A logical path is what a script asks for ("Unit/Npc/Prefab/71006.prefab"), a physical path names one
// archive (unit$npc$prefab$71006.prefab.single), and an object key names one loaded object in the pool.

#include <string>
#include <string_view>

namespace Game::AssetNames {

inline constexpr std::string_view POSTFIX_FOLDER = ".folder";
inline constexpr std::string_view POSTFIX_SINGLE = ".single";
inline constexpr std::string_view SHADER_BUNDLE_PHYSICAL_PATH = "shaders.folder";

// Interface templates are served only through an entry of the dependency record.
bool NeedsRecordEntry(std::string_view logicalPath);

// The archive that holds the asset's own objects.
std::string OwnArchiveOf(std::string_view logicalPath);

bool IsShaderArchive(std::string_view physicalPath);

// The key of one of the `objectCount` objects of an archive other than the shader archive, whose objects go
// by their names alone.
std::string ObjectKey(std::string_view physicalPath, std::size_t objectCount, std::string_view typeName,
                      std::string_view objectName);

}  // namespace Game::AssetNames
