#pragma once

#include "core/config/base_setting.h"
#include "core/launch/base_processor.h"

namespace Game {

// Reads the packaged base setting and the local one, which it first writes from the package when there is
// no sound one, and has the context take their values. Always ends.
class BaseSettingProcessor : public Clonable<BaseSettingProcessor> {
public:
    using Clonable::Clonable;

    // Store bytes from the server, or from the package, as the local copy. They replace the file whole and
    // return what they wrote; for no bytes they do nothing. They throw when they cannot decode or write.
    static Support::Bytes WriteRemoteToLocalByData(Support::ByteView fileDatas);
    static Support::Bytes WriteStreamingToLocalByData(Support::ByteView fileDatas);

protected:
    void DealImpl() override;
    void FireImpl() override;

private:
    void OnPackagedLoaded(Support::ByteView datas);

    BaseSetting::Pointer mStreamingSetting;
    BaseSetting::Pointer mLocalSetting;
};

}  // namespace Game
