/*
 * Turns logical paths into archive names and object keys by text rules alone, without looking at
 * the pool.
 */
#include "asset/pool/asset_names.h"

#include <fmt/format.h>

#include "support/text.h"

namespace Game::AssetNames {

bool NeedsRecordEntry(std::string_view logicalPath) {
    return Support::Contains(Support::ToLower(logicalPath), "prefabs/ui");
}

std::string OwnArchiveOf(std::string_view logicalPath) {
    std::string physicalPath = Support::ReplaceAll(Support::ToLower(logicalPath), "/", "$");
    // A path that names a folder archive keeps its name: "UI/Icons.folder" becomes
    // "ui$icons.folder".
    if (!Support::Contains(physicalPath, POSTFIX_FOLDER))
        physicalPath += POSTFIX_SINGLE;
    return physicalPath;
}

bool IsShaderArchive(std::string_view physicalPath) {
    return Support::Contains(physicalPath, SHADER_BUNDLE_PHYSICAL_PATH);
}

std::string ObjectKey(std::string_view physicalPath, std::size_t objectCount, std::string_view typeName,
                      std::string_view objectName) {
    // A lone object can be found by its archive's path, without knowing its type or name.
    if (objectCount == 1)
        return std::string(physicalPath);
    return fmt::format("{}{}{}", physicalPath, typeName, objectName);
}

}  // namespace Game::AssetNames
