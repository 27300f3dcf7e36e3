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
        .Doc(
            "Calls a function of the host's SDK by name with one text argument, and returns its answer. The "
            "maker's crash-report, push and profiler functions, such as \"GetBuglyAppId\" or "
            "\"StartCollect\", are answered by the client itself.")
        .StaticMethod("OpenUrlAction", &Utils::OpenUrlAction)
        .Doc("Shows the page in the host's web dialog.")
        .StaticMethod("CopyTextToClipboard", &Utils::CopyTextToClipboard)
        .StaticMethod("GetDeviceIdIMEI", &Utils::GetDeviceIdIMEI)
        .Doc("The device id from the host; nil when it has none.")
        .StaticMethod("SetReflectionHelperLogV", &Utils::SetReflectionHelperLogV)
        .Doc("Turns the host's reflection log on or off; a failure is logged.")
        .StaticMethod("CustomInitBugly", &Utils::CustomInitBugly)
        .Doc("Starts the crash-report SDK with the app id of the package setting \"bugly/app_id\".")
        .StaticMethod("CaptureCamera", &Utils::CaptureCamera)
        .Doc("Hands the host a JPEG of what the main and the interface camera see.")
        .StaticMethod("GetIsNotch", &Utils::GetIsNotch)
        .Doc(
            "False: this client knows no screen notch. The notch sizes that follow are 0 and the safe area "
            "\"\".")
        .StaticMethod("GetNotchSafeArea", &Utils::GetNotchSafeArea)
        .StaticMethod("GetNotchHeight", &Utils::GetNotchHeight)
        .StaticMethod("GetNotchHomeBarHeight", &Utils::GetNotchHomeBarHeight)
        .StaticMethod("GetNotchJson", &Utils::GetNotchJson)
        .Doc(
            "The four notch values as a JSON object: \"isNotch\", \"notchHeight\", \"homebarHeight\" and "
            "\"safeArea\".")
        .StaticMethod("IsMute", &Utils::IsMute)
        .Doc("False: this client knows no mute switch.")
        .StaticMethod("Vibrate", &Utils::Vibrate)
        .StaticMethod("GetIPByHost", &Utils::GetIPByHost)
        .Doc(
            "The first address that DNS gives for the host name; it blocks until it has one, and raises an "
            "error when there is none.")
        .StaticMethod("DownloadOne", &Utils::DownloadOne)
        .Defaults("")
        .Doc(
            "Fetches one file of the local manifest, by physical path, from the address given or else from "
            "its patch folder, and stores it in the local resource folder. Failures are logged.")
        .StaticMethod("GetRoot", [](const std::string& path) { return Utils::GetRoot(path); })
        .StaticMethod("GetRoot",
                      [](const std::string& path, AssetBundleLocationType& locationType,
                         std::optional<AssetBundleAssetType> abAssetType) {
                          return Utils::GetRoot(path, &locationType, abAssetType);
                      })
        .Doc(
            "The folder that holds the archive: the local resource folder when the file is there, else the "
            "package's streaming folder; in development mode the development folder. The location (Local or "
            "Streaming) follows the result.")
        .StaticMethod("LoadFile", &Utils::LoadFile)
        .Doc(
            "Opens the archive of the physical path where it lies and calls back on a later frame with its "
            "first object, nil unless that is a template. An archive without objects calls only the last "
            "callback; one that does not open calls the second with the reason.")
        .StaticMethod("LoadFromStreaming", &Utils::LoadFromStreaming)
        .Doc(
            "Loads a picture from the package's streaming files and calls back on a later frame with its "
            "texture, or the second callback with the reason.")
        .StaticMethod("ImageConversionFunc", &Utils::ImageConversionFunc)
        .Doc("The texture encoded as PNG for \"EncodeToPNG\", else as JPEG.")
        .StaticMethod("Instantiate", &Utils::Instantiate)
        .Defaults(nullptr, false)
        .Doc(
            "An active copy of the object under that name, below the parent or at the root without one; with "
            "true it keeps its place in the world.")
        .StaticMethod("ChangeLayersRecursively", &Utils::ChangeLayersRecursively)
        .Doc(
            "Puts the node's object and all below it on the layer of that name: \"Default\", \"UI\" or one "
            "of the package setting \"layers\". Raises an error for any other.")
        .StaticMethod("CheckClickOnUI", &Utils::CheckClickOnUI)
        .Doc("The first object of the layer \"UI\" under a screen point, in pixels; nil when there is none.")
        .StaticMethod("RaycastHitToGameObject", &Utils::RaycastHitToGameObject)
        .Doc("The object of each hit's collider, in the hits' order; nil where the collider is gone.");
}

}  // namespace Game
