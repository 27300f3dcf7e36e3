#include "binding/registry.h"
#include "core/utils/utils_host.h"
#include "core/utils/utils_loading.h"
#include "core/utils/utils_scene.h"
#include "engine/assets/texture.h"
#include "engine/scene/transform.h"

namespace Game {

void BindUtilsFiles(Binding::Registry& registry);

void BindUtils(Binding::Registry& registry) {
    BindUtilsFiles(registry);
    registry.Static("Game.Logic.Utils")
        .StaticMethod("SdkCallFunc", &Utils::SdkCallFunc)
        .StaticMethod("OpenUrlAction", &Utils::OpenUrlAction)
        .StaticMethod("CopyTextToClipboard", &Utils::CopyTextToClipboard)
        .StaticMethod("GetDeviceIdIMEI", &Utils::GetDeviceIdIMEI)
        .StaticMethod("SetReflectionHelperLogV", &Utils::SetReflectionHelperLogV)
        .StaticMethod("CustomInitBugly", &Utils::CustomInitBugly)
        .StaticMethod("CaptureCamera", &Utils::CaptureCamera)
        .StaticMethod("GetIsNotch", &Utils::GetIsNotch)
        .StaticMethod("GetNotchSafeArea", &Utils::GetNotchSafeArea)
        .StaticMethod("GetNotchHeight", &Utils::GetNotchHeight)
        .StaticMethod("GetNotchHomeBarHeight", &Utils::GetNotchHomeBarHeight)
        .StaticMethod("GetNotchJson", &Utils::GetNotchJson)
        .StaticMethod("IsMute", &Utils::IsMute)
        .StaticMethod("Vibrate", &Utils::Vibrate)
        .StaticMethod("GetIPByHost", &Utils::GetIPByHost)
        .StaticMethod("DownloadOne", &Utils::DownloadOne)
        .Defaults("")
        .StaticMethod("GetRoot", [](const std::string& path) { return Utils::GetRoot(path); })
        .StaticMethod("GetRoot",
                      [](const std::string& path, AssetBundleLocationType& locationType,
                         std::optional<AssetBundleAssetType> abAssetType) {
                          return Utils::GetRoot(path, &locationType, abAssetType);
                      })
        .StaticMethod("LoadFile", &Utils::LoadFile)
        .StaticMethod("LoadFromStreaming", &Utils::LoadFromStreaming)
        .StaticMethod("ImageConversionFunc", &Utils::ImageConversionFunc)
        .StaticMethod("Instantiate", &Utils::Instantiate)
        .Defaults(nullptr, false)
        .StaticMethod("ChangeLayersRecursively", &Utils::ChangeLayersRecursively)
        .StaticMethod("CheckClickOnUI", &Utils::CheckClickOnUI)
        .StaticMethod("RaycastHitToGameObject", &Utils::RaycastHitToGameObject);
}

}  // namespace Game
