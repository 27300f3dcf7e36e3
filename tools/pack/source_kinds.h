#pragma once

// What each kind of source file becomes. For any thread.

#include <string>
#include <vector>

#include "engine/assets/archive.h"

namespace Pack {

// X.png.meta describes the sprites of X.png and is no asset itself.
inline constexpr std::string_view kSidecarExtension = ".meta";

// The objects of the file `root`/`path`, in the order of its archive. Throws a Support::Error.
std::vector<Engine::ArchiveObject> ConvertSourceFile(const std::string& root, const std::string& path);

// Whether the content of an object of this type is JSON, which may refer to other assets.
bool IsDocumentType(std::string_view type);

}  // namespace Pack
