#pragma once

#include "core/launch/base_processor.h"
#include "support/bytes.h"

namespace Game {

// On a phone, wipes the resource folder when it belongs to another version of the application, or holds
// older resources than the package. Always ends.
class CheckLocalGameVersionProcessor : public Clonable<CheckLocalGameVersionProcessor> {
public:
    using Clonable::Clonable;

protected:
    void DealImpl() override;

private:
    bool NeedsCleaning(Support::ByteView packagedDatas);
    void CleanAsync();
};

}  // namespace Game
