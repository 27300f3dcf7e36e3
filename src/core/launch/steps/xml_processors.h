// The steps that read the package's two XML documents. Both always end: a document that cannot be loaded or
// parsed is logged, and the values already held stay.
#pragma once

#include "core/launch/base_processor.h"

namespace Game {

// Fills CSVersion, and has the context take its values.
class XmlCSVersionProcessor : public Clonable<XmlCSVersionProcessor> {
public:
    using Clonable::Clonable;

protected:
    void DealImpl() override;
    void FireImpl() override;
};

// Fills InfoConfig, in the region China only.
class XmlInfoConfigProcessor : public Clonable<XmlInfoConfigProcessor> {
public:
    using Clonable::Clonable;

protected:
    void DealImpl() override;
};

}  // namespace Game
