#include "core/launch/steps/xml_processors.h"

#include "core/base/log.h"
#include "core/config/cs_version.h"
#include "core/config/info_config.h"
#include "core/context/game_context.h"
#include "core/launch/steps/packaged_file.h"

namespace Game {
namespace {

using Reader = void (*)(Support::ByteView, AssetBundleLocationType, bool);

template <class Record>
void ReadDocument(GameContext& context, Reader read, const Support::Action& end) {
    const auto onLoaded = [read, end](Support::ByteView datas) {
        try {
            read(datas, AssetBundleLocationType::Streaming, false);
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
        end();
    };
    LoadPackagedFile(context, Record::StreamingName(),
                     "加载失败，file: " + Record::OriginName() + ", msg: ", onLoaded);
}

}  // namespace

void XmlCSVersionProcessor::DealImpl() {
    ReadDocument<CSVersion>(ctx(), CSVersion::InitCSVersion, Guard([this] { Fire(); }));
}

void XmlCSVersionProcessor::FireImpl() {
    ctx().InitCSVersion();
}

void XmlInfoConfigProcessor::DealImpl() {
    if (ctx().SdkRegion() == SdkRegionType::China)
        ReadDocument<InfoConfig>(ctx(), InfoConfig::InitConfig, Guard([this] { Fire(); }));
    else
        Fire();
}

}  // namespace Game
