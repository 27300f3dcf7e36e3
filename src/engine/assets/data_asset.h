#pragma once

#include "engine/scene/object.h"

namespace Engine {

class Fields;

// An asset that is stored as a JSON document. The game derives its own records from it.
class DataAsset : public Object {
    ENGINE_OBJECT(DataAsset, Object);

    // Names the members of the document, as Component::Describe does.
    virtual void Describe(Fields&) {}

protected:
    DataAsset() = default;
};

// Lets archives and built-in resources hold objects of this type, under its short name. Do it before the
// first is loaded; doing it again is harmless.
void RegisterDataAssetType(const TypeInfo& type, Ref<DataAsset> (*make)());
template <class... Types>
void RegisterDataAssetTypes() {
    (RegisterDataAssetType(Types::StaticType(), []() -> Ref<DataAsset> { return Create<Types>(); }), ...);
}

}  // namespace Engine
