// The activity's methods that start, pause and stop the two downloads.

#include "engine/runtime/package_settings.h"
#include "host/downloader.h"
#include "host/families.h"
#include "host/stand_in_host.h"
#include "support/http/pinned_key.h"

namespace Host {
namespace {

using Run = std::shared_ptr<std::unique_ptr<Downloader>>;

constexpr double kDefaultTimeoutSeconds = 30;

Downloader::Options ReadOptions(const std::string& text, const Support::Json& settings) {
    using Support::MemberOr;
    const Support::Json json = Support::ParseJson(text);
    Downloader::Options options{
        .downloadConfPath = MemberOr(json, "downloadConfPath", ""),
        .resRoot = MemberOr(json, "resRoot", ""),
        .patchPath = MemberOr(json, "patchPath", ""),
        .patchBakPath = MemberOr(json, "patchBakPath", ""),
        .threadCount = MemberOr(json, "threadCount", 1),
        .useRangeRequest = MemberOr(json, "useRangeRequest", false),
        .useRangeRequestSize = MemberOr<int64_t>(json, "useRangeRequestSize", 0),
        .stallTimeout = std::chrono::milliseconds(
            static_cast<int64_t>(MemberOr(settings, "download_timeout", kDefaultTimeoutSeconds) * 1000)),
    };
    if (MemberOr(json, "skipHttpsCertCheck", false)) {
        options.acceptCertificate =
            [key = Engine::PackageSettings::Text("net/pinned_key")](Support::ByteView der) {
                return Support::CertificateCarriesKey(der, key);
            };
    }
    return options;
}

Run AddDownload(StandInHost& host, std::string_view start, std::string_view stop, std::string messagePrefix) {
    Run run = std::make_shared<std::unique_ptr<Downloader>>();
    host.Add(Engine::HostObject::Activity(), start, [&host, run, messagePrefix](const Call& call) {
        run->reset();
        Downloader::Options options = ReadOptions(call.Text(0), host.Settings());
        options.messagePrefix = messagePrefix;
        *run = std::make_unique<Downloader>(std::move(options));
        return Engine::HostValue();
    });
    host.Add(Engine::HostObject::Activity(), stop, [run](const Call&) {
        run->reset();
        return Engine::HostValue();
    });
    host.AddRestartHandler([run] { run->reset(); });
    return run;
}

}  // namespace

void AddDownloadAnswers(StandInHost& host) {
    AddDownload(host, "DownloadPatch", "OnDownloadPatchStop", "DownloadPatch");
    const Run subpackage =
        AddDownload(host, "DownloadSubpack", "OnDownloadSubpackStop", "DownloadSubpackage");
    host.Add(Engine::HostObject::Activity(), "DownloadSubpackChgStatus", [subpackage](const Call& call) {
        if (*subpackage)
            (*subpackage)->SetPaused(call.Text(0) == "Pause");
        return Engine::HostValue();
    });
    host.Accept(Engine::HostObject::Activity(), {"OnDownloadPatchFinish", "OnDownloadSubpackFinish"});
}

}  // namespace Host
