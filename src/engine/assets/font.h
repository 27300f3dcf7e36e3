#pragma once

#include <memory>

#include "engine/scene/object.h"
#include "support/bytes.h"

namespace Engine {

// A TrueType or OpenType file. Text rendering opens it.
class Font final : public Object {
    ENGINE_OBJECT(Font, Object);

    explicit Font(Support::Bytes file) : mFile(std::make_shared<const Support::Bytes>(std::move(file))) {}

    // Shared, since an opened face reads from it for as long as it lives.
    const std::shared_ptr<const Support::Bytes>& File() const { return mFile; }

private:
    std::shared_ptr<const Support::Bytes> mFile;
};

}  // namespace Engine
