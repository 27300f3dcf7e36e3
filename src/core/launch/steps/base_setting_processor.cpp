#include "core/launch/steps/base_setting_processor.h"

#include "asset/naming/asset_bundle_parser.h"
#include "core/base/log.h"
#include "core/config/cs_version.h"
#include "core/context/game_context.h"
#include "core/launch/steps/packaged_file.h"
#include "patch/update/asset_updater.h"
#include "support/error.h"
#include "support/files.h"

namespace Game {
namespace {

std::string LocalFile() {
    return GameContext::GetInstance().LocalResPath + "/" + BaseSetting::LocalName();
}

Support::Bytes WriteLocal(decltype(&AssetBundleParser::TryParseRemote2Local) toLocal,
                          Support::ByteView datas) {
    if (datas.empty())
        return {};
    auto local = toLocal(BaseSetting::OriginName(), AssetBundleAssetType::Config, datas);
    if (!local)
        throw Support::FormatError("{} cannot be decoded", BaseSetting::OriginName());
    Support::ReplaceFile(LocalFile(), *local);
    return std::move(*local);
}

}  // namespace

Support::Bytes BaseSettingProcessor::WriteRemoteToLocalByData(Support::ByteView fileDatas) {
    return WriteLocal(AssetBundleParser::TryParseRemote2Local, fileDatas);
}

Support::Bytes BaseSettingProcessor::WriteStreamingToLocalByData(Support::ByteView fileDatas) {
    return WriteLocal(AssetBundleParser::TryParseStreaming2Local, fileDatas);
}

void BaseSettingProcessor::DealImpl() {
    LoadPackagedFile(ctx(), BaseSetting::StreamingName(), "Load PackageSetting error: ",
                     Guard([this](Support::ByteView datas) { OnPackagedLoaded(datas); }));
}

void BaseSettingProcessor::OnPackagedLoaded(Support::ByteView datas) {
    mStreamingSetting = BaseSetting::TryRead(datas, AssetBundleLocationType::Streaming);
    const bool isOfOtherPackageKind = AssetUpdater::CheckFirstSetupTagFileExist(!CSVersion::loadAllRes);
    if (Support::FileExists(LocalFile()) && !(isOfOtherPackageKind && mStreamingSetting))
        mLocalSetting = BaseSetting::TryReadLocalFile(LocalFile());
    if (mLocalSetting) {
        ctx().InvokeNextFrame(Guard([this] { Fire(); }));
        return;
    }
    if (mStreamingSetting) {
        mLocalSetting = mStreamingSetting;  // its values hold even when the file cannot be written
        try {
            WriteStreamingToLocalByData(datas);
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
    Fire();
}

void BaseSettingProcessor::FireImpl() {
    const auto orEmpty = [](const BaseSetting::Pointer& copy) {
        return copy ? copy : std::make_shared<const BaseSetting>();
    };
    BaseSetting::SetStreamingSetting(orEmpty(mStreamingSetting));
    BaseSetting::SetOpenSetting(orEmpty(mLocalSetting));
    BaseSetting::SetLocalSetting(orEmpty(mLocalSetting));
    ctx().ReadBaseSetting();
}

}  // namespace Game
