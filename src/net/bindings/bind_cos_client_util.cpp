#include "binding/registry.h"
#include "net/storage/cos_client_util.h"

namespace Game {

void BindCOSClientUtil(Binding::Registry& registry) {
    registry.Class<COSClientUtil>("COSClientUtil")
        .Base<Engine::Behaviour>()
        .StaticMethod("Init", &COSClientUtil::Init)
        .AllowNil()
        .Field("appid", &COSClientUtil::appid)
        .Field("region", &COSClientUtil::region)
        .Field("pic_region", &COSClientUtil::pic_region)
        .Field("bucket", &COSClientUtil::bucket)
        .Field("SecretId", &COSClientUtil::SecretId)
        .Field("SecretKey", &COSClientUtil::SecretKey)
        .Field("url", &COSClientUtil::url)
        .Method("InitClientConfig", &COSClientUtil::InitClientConfig)
        .Method("SetCallBack", &COSClientUtil::SetCallBack)
        .Method("UploadFile", &COSClientUtil::UploadFile)
        .Method("UploadFileSync", &COSClientUtil::UploadFileSync)
        .Method("DownloadFile", &COSClientUtil::DownloadFile)
        .Method("DownloadFileSync", &COSClientUtil::DownloadFileSync)
        .Method("GetFileList", &COSClientUtil::GetFileList)
        .Method("DeleteFile", &COSClientUtil::DeleteFile)
        .Method("DownloadImageView", &COSClientUtil::DownloadImageView)
        .Method("ExecuteUploadCallback", &COSClientUtil::ExecuteUploadCallback)
        .Method("ExecuteDownCallback", &COSClientUtil::ExecuteDownCallback)
        .Method("SyncOperaResult", &COSClientUtil::SyncOperaResult)
        .Method("MessageFromCOS", [](COSClientUtil&, std::string_view) {})
        .Method("GetImageRemotePath", &COSClientUtil::GetImageRemotePath)
        .Defaults("");
}

}  // namespace Game
