/*
 * Answers the client's install-funnel reports. For each report it reads the signing text from the
 * package's settings, compares the signature, logs the step and replies with JSON.
 */
#include "tools/serve/funnel_endpoint.h"

#include <httplib.h>

#include "engine/runtime/engine_log.h"
#include "engine/runtime/package_settings.h"
#include "support/digest.h"
#include "support/files.h"
#include "support/json.h"
#include "support/text.h"

namespace Serve {
namespace {

// Read for each report, since the package may be made after the server has started.
std::string SigningText(const std::string& packageFolder) {
    const std::string path = packageFolder + '/' + Engine::PackageSettings::kFileName;
    // A package that has not been made yet gives no signing text, and IsSigned then turns the
    // report down instead of failing.
    if (!Support::FileExists(path))
        return "";
    const Support::Json settings = Support::ParseJson(Support::ReadTextFile(path));
    return Support::MemberOr(Support::MemberOr(settings, "funnel", Support::Json()), "signing_text", "");
}

// The signature is the MD5, in lower-case hex, of three texts joined without separators: with
// "demo", "20" and the signing text "key" it is taken over "demo20key". A signature sent in upper
// case does not match.
bool IsSigned(const httplib::Request& report, const std::string& signingText) {
    const std::string text =
        report.get_param_value("product_name") + report.get_param_value("date_time") + signingText;
    return !signingText.empty() &&
           report.get_param_value("sign") == Support::ToLower(Support::Md5Hex(Support::AsBytes(text)));
}

}  // namespace

void ServeFunnelLog(httplib::Server& server, std::string packageFolder) {
    server.Get(R"(/index\.php/entry/step)",
               [folder = std::move(packageFolder)](const httplib::Request& report, httplib::Response& reply) {
                   const bool accepted = IsSigned(report, SigningText(folder));
                   // Both values are logged as JSON text, so quotes and line breaks in them are
                   // escaped and a report stays on one line.
                   Engine::LogInfo(fmt::format("Funnel step {} of device {}: {}",
                                               Support::ToJsonText(report.get_param_value("step")),
                                               Support::ToJsonText(report.get_param_value("device_id")),
                                               accepted ? "accepted" : "wrong signature"));
                   // A wrong signature shows in "success" alone; the HTTP status is not changed.
                   reply.set_content(Support::ToJsonText({{"success", accepted}}), "application/json");
               });
}

}  // namespace Serve
