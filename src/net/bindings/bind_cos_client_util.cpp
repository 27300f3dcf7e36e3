/*
 * Exposes COSClientUtil to scripts as a class, through one chain of calls on the registry. The
 * fields are bound by member pointer, so a script writes straight into the object whose methods
 * run later; that is why the fields come first, InitClientConfig next, and SetCallBack before the
 * calls that answer through a function. Transfers come in two shapes: the blocking ones return the
 * host's text, while the Sync ones report through the stored functions, which
 * ExecuteUploadCallback, ExecuteDownCallback and SyncOperaResult call as well.
 */
#include "binding/registry.h"
#include "net/storage/cos_client_util.h"

namespace Game {

// Only registers: the chain passes member pointers and one lambda, so no component is made and the
// host is not called here. The chain names no constructor, so a script gets its component through
// Init. The quoted names are what scripts call: a member renamed in C++ must keep its string, and
// a changed parameter list changes what scripts have to pass.
void BindCOSClientUtil(Binding::Registry& registry) {
    // Doc, AllowNil and Defaults each qualify the entry just before them, so a new member must not
    // be put between an entry and its qualifiers. AllowNil stands after Init because a nil parent
    // has a meaning there. Defaults fills in the signature when a script leaves it out.
    // MessageFromCOS is bound to an empty lambda so that a call by that name still finds a method.
    // As an example for SyncOperaResult, "upload$true$a/b.png$ok" calls the upload function with
    // true, "a/b.png" and "ok".
    registry.Class<COSClientUtil>("COSClientUtil")
        .Doc(
            "The scripts' way to the cloud object storage, whose client lives in the host. Set the fields, "
            "call InitClientConfig, then SetCallBack before the calls that answer through it. The account "
            "comes from the package settings under \"storage\".")
        .Base<Engine::Behaviour>()
        .StaticMethod("Init", &COSClientUtil::Init)
        .AllowNil()
        .Doc(
            "Adds a new component to the object \"COSClientProxy\" under the parent, making that object "
            "when it is missing, as a root object kept across scenes when the parent is nil. Each call adds "
            "one more component.")
        .Field("appid", &COSClientUtil::appid)
        .Field("region", &COSClientUtil::region)
        .Field("pic_region", &COSClientUtil::pic_region)
        .Doc("The region of the picture service, which GetImageRemotePath uses.")
        .Field("bucket", &COSClientUtil::bucket)
        .Field("SecretId", &COSClientUtil::SecretId)
        .Doc("With SecretKey, the key pair that InitClientConfig hands to the host when url is empty.")
        .Field("SecretKey", &COSClientUtil::SecretKey)
        .Field("url", &COSClientUtil::url)
        .Doc(
            "The address of a credential service; when set, InitClientConfig uses it in place of the key "
            "pair.")
        .Method("InitClientConfig", &COSClientUtil::InitClientConfig)
        .Doc(
            "Sets up the host's storage client with appid, region and the key pair or url. Every other call "
            "to the host raises an error until this has run.")
        .Method("SetCallBack", &COSClientUtil::SetCallBack)
        .Doc(
            "Sets the download and the upload function, in that order, each of (success, path, result). "
            "They run on the main thread; a result that the host sends from another thread comes in the "
            "next frame.")
        .Method("UploadFile", &COSClientUtil::UploadFile)
        .Doc(
            "Takes the object key and the local file. Blocks until the host answers, and gives its text, or "
            "\"UploadFile failed, Exception: \" and the reason.")
        .Method("UploadFileSync", &COSClientUtil::UploadFileSync)
        .Doc(
            "Takes the object key and the local file and returns at once, whatever its name says: the "
            "outcome goes to the upload function of SetCallBack, and so does a failure to start.")
        .Method("DownloadFile", &COSClientUtil::DownloadFile)
        .Doc(
            "Takes the object key, the local folder and the file name. Blocks until the host answers, and "
            "gives its text, or \"DownloadFile failed, Exception: \" and the reason.")
        .Method("DownloadFileSync", &COSClientUtil::DownloadFileSync)
        .Doc(
            "Takes the object key, the local folder and the file name and returns at once: the outcome goes "
            "to the download function of SetCallBack, and so does a failure to start.")
        .Method("GetFileList", &COSClientUtil::GetFileList)
        .Doc(
            "The keys under a prefix, as the host lists them; an empty listing is one empty text. Raises an "
            "error when the host fails.")
        .Method("DeleteFile", &COSClientUtil::DeleteFile)
        .Doc("Deletes the object of a key and gives the host's answer. Raises an error when the host fails.")
        .Method("DownloadImageView", &COSClientUtil::DownloadImageView)
        .Doc(
            "Takes a local file, an object key, a signature and a function of the texture. Loads the "
            "picture from the file when it exists, else from the picture service, and calls the function on "
            "the main thread once it is loaded. A failure is logged and the function is not called.")
        .Method("ExecuteUploadCallback", &COSClientUtil::ExecuteUploadCallback)
        .Doc(
            "Calls the upload function with (success, path, result): at once when the last argument is "
            "true, else in the next frame.")
        .Method("ExecuteDownCallback", &COSClientUtil::ExecuteDownCallback)
        .Doc(
            "Calls the download function with (success, file name, result): at once when the last argument "
            "is true, else in the next frame.")
        .Method("SyncOperaResult", &COSClientUtil::SyncOperaResult)
        .Doc(
            "Takes the host's report \"download\" or \"upload\", \"true\" or not, path and result, joined "
            "by \"$\", and calls the function of that kind. Anything shorter is ignored.")
        .Method("MessageFromCOS", [](COSClientUtil&, std::string_view) {})
        .Doc("Does nothing: the host's notices need no answer.")
        .Method("GetImageRemotePath", &COSClientUtil::GetImageRemotePath)
        .Defaults("")
        .Doc("The address of an object on the picture service, with the signature as its query when given.");
}

}  // namespace Game
