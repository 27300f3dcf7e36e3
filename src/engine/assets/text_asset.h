#pragma once

#include "engine/scene/object.h"
#include "support/bytes.h"
#include "support/text.h"

namespace Engine {

// The content of a file, as it was.
class TextAsset final : public Object {
    ENGINE_OBJECT(TextAsset, Object);

    explicit TextAsset(Support::Bytes bytes) : mBytes(std::move(bytes)) {}

    const Support::Bytes& Bytes() const { return mBytes; }
    std::string_view Text() const { return Support::WithoutByteOrderMark(Support::AsText(mBytes)); }

private:
    Support::Bytes mBytes;
};

}  // namespace Engine
