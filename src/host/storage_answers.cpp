// Cloud object storage. A bucket is a folder under "host/storage" in the data folder, and a key a path in it.

#include "host/families.h"
#include "host/stand_in_host.h"
#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"
#include "support/text.h"

namespace Host {
namespace {

using Engine::HostValue;

// Run returns this and addLater compares against it to tell success, which works because the
// failure texts begin with "failed: ".
const std::string kSuccess = "success";

// Every operation takes the bucket and a key first.
struct Request {
    std::string root;
    std::vector<std::string> args;

    // Copies the arguments out as text, so that a request can outlive the call it came from, as
    // addLater needs.
    Request(const StandInHost& host, const Call& call) : root(host.DataFolder() + "/host/storage") {
        for (size_t i = 0; i < call.args.size(); ++i)
            args.push_back(call.Text(i));
    }
    // A missing argument makes at() throw, which Run reports as a failure.
    std::string Bucket() const { return Support::JoinChecked(root, args.at(0)); }
    std::string Object() const { return Support::JoinChecked(Bucket(), args.at(1)); }
};

void Upload(const Request& request) {
    Support::ReplaceFile(request.Object(), Support::ReadFile(request.args.at(2)));
}

// The third and fourth arguments are the target folder and the file name in it.
void Download(const Request& request) {
    Support::ReplaceFile(Support::JoinChecked(request.args.at(2), request.args.at(3)),
                         Support::ReadFile(request.Object()));
}

void Delete(const Request& request) {
    // Thrown so that Run answers with a failure; a plain return would count as success.
    if (!Support::RemoveFile(request.Object()))
        throw Support::FileError("no such key");
}

// "success", or "failed: " and the reason.
std::string Run(void (*operation)(const Request&), const Request& request, bool succeed) {
    // A refusal leaves the files untouched.
    if (!succeed)
        return "failed: refused by the service";
    try {
        operation(request);
        return kSuccess;
    } catch (const std::exception& error) {
        return std::string("failed: ") + error.what();
    }
}

// The second argument is a prefix here, not a key: of "a/1", "a/2" and "b/1", the prefix "a/"
// keeps the first two, joined as "a/1$a/2". No match gives an empty text.
std::string List(const Request& request) {
    std::vector<std::string> keys = Support::ListFiles(request.Bucket());
    std::erase_if(keys, [&](const std::string& key) { return !key.starts_with(request.args.at(1)); });
    return Support::Join(keys, "$");
}

}  // namespace

void AddStorageAnswers(StandInHost& host) {
    const Engine::HostObject client{"com.tavorogame.morvane.TXCos"};
    const auto nothing = [](const Call&) { return HostValue(); };
    host.Add(client, "getInstance", [client](const Call&) { return client; });
    host.Add(client, "InitConfig", nothing, {3, 4});
    host.Add(client, "InitConfigUrl", nothing, {3});
    host.Add(client, "GetFileList", [&host](const Call& call) { return List({host, call}); });

    // These methods do the work during the call and return Run's text. The plan is read anew at
    // each call.
    const auto addBlocking = [&](const char* method, void (*operation)(const Request&)) {
        host.Add(client, method, [&host, operation](const Call& call) {
            return Run(operation, {host, call}, host.PlanFor("storage").outcome == Outcome::Success);
        });
    };
    addBlocking("UploadFile", Upload);
    addBlocking("DownloadFile", Download);
    addBlocking("DeleteFile", Delete);

    const auto addLater = [&](const char* method, const char* kind, void (*operation)(const Request&)) {
        host.Add(client, method, [&host, kind, operation](const Call& call) {
            // The local file that the answer names: the source of an upload, or folder and name of
            // a download.
            const std::string path = operation == Upload ? call.Text(2) : call.Text(2) + '/' + call.Text(3);
            // The request is built now and captured by value, since the operation runs when the
            // answer is due. An upload of "/tmp/a.png" that succeeds sends
            // "upload$true$/tmp/a.png$success".
            host.AnswerLater("storage", "COSClientProxy", [=, request = Request(host, call)](bool succeed) {
                const std::string result = Run(operation, request, succeed);
                return StandInHost::Message{
                    "SyncOperaResult", fmt::format("{}${}${}${}", kind, result == kSuccess, path, result)};
            });
            return HostValue();
        });
    };
    addLater("UploadFileSync", "upload", Upload);
    addLater("DownloadFileSync", "download", Download);
}

}  // namespace Host
