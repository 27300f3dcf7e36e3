// What the readers of the packaged configuration documents share.
#pragma once

#include <functional>
#include <string>

#include "asset/naming/asset_bundle_name.h"
#include "support/bytes.h"

namespace Game::ConfigDocument {

// The text of a document from its bytes as stored at a location, without the zeros that AES pads it with.
std::string ToText(Support::ByteView datas, const std::string& originName,
                   AssetBundleLocationType locationType, bool noDecrypt);

// Hands the name and the inner text of each child of the top element "config" to `read`, in order. An
// empty text is logged as a missing document; one that is no XML throws FormatError before any call.
void ReadXml(const std::string& fileText, const std::function<AssetBundleName::NameData()>& names,
             const std::function<void(std::string_view name, const std::string& text)>& read);

}  // namespace Game::ConfigDocument
