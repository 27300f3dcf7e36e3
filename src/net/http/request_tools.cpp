#include "net/http/request_tools.h"

#include "core/base/log.h"
#include "core/context/game_context.h"
#include "net/http/skip_certificate_handler.h"
#include "support/error.h"
#include "support/json.h"
#include "support/random.h"
#include "support/text.h"

namespace Game {
namespace {

std::string MemberText(const std::string& name, const Support::Json& value) {
    if (value.is_null())
        throw Support::FormatError("the member \"{}\" has no value", name);
    if (value.is_boolean())
        return value.get<bool>() ? "True" : "False";
    if (value.is_number_float())
        return fmt::format("{}", value.get<double>());
    return value.is_string() ? value.get<std::string>() : Support::ToJsonText(value);
}

Engine::WebForm ConvertMembers(std::string_view args, std::string_view purpose) {
    Engine::WebForm form;
    if (args.empty())
        return form;
    try {
        // The parser's own message would quote the text, which may hold a password.
        const auto object = Support::TryParseJson(args);
        if (!object || !object->is_object())
            throw Support::FormatError("the text is not a JSON object");
        for (const auto& member : object->items())
            form.AddField(member.key(), MemberText(member.key(), member.value()));
    } catch (const std::exception& e) {
        Log::Error("Error to parse args to {}, e: {}", purpose, e.what());
    }
    return form;
}

}  // namespace

std::string RequestTools::AddRandom(std::string_view url, bool useRandom) {
    if (!useRandom)
        return std::string(url);
    return fmt::format("{}{}random={}", url, Support::Contains(url, "?") ? '&' : '?',
                       Support::RandomBelow(1000));
}

std::string RequestTools::ReplaceHttps(std::string_view path) {
    return CheckIsHttps(path) ? fmt::format("{}{}", PREFIX_HTTP, path.substr(PREFIX_HTTPS.size()))
                              : std::string(path);
}

std::string RequestTools::TrimPath(std::string_view path) {
    return std::string(Support::Trim(path));
}

bool RequestTools::CheckPathDiffAndStartsWith(std::string_view path, std::string_view cdnPath,
                                              std::string_view cdnBakPath) {
    return !cdnPath.empty() && !cdnBakPath.empty() && cdnPath != cdnBakPath && path.starts_with(cdnPath);
}

Engine::WebForm RequestTools::GetUrlArgsForm(std::string_view args) {
    return ConvertMembers(args, "form");
}

std::map<std::string, std::string> RequestTools::GetUrlArgsDict(std::string_view args) {
    const auto members = ConvertMembers(args, "dict").Fields;
    return {members.begin(), members.end()};
}

void RequestTools::SetRequestHeader(const std::shared_ptr<Engine::WebRequest>& request,
                                    std::string_view headerArgs) {
    if (!request)
        return;
    try {
        for (const auto& [name, value] : ConvertMembers(headerArgs, "dict").Fields) {
            if (!name.empty())
                request->SetRequestHeader(name, value);
        }
    } catch (const std::exception& e) {
        Log::Error("Error to set request header, e: {}", e.what());
    }
}

void RequestTools::ApplyCertificateRule(Engine::WebRequest& request, bool isHttps, bool isSkipCert) {
    if ((isHttps || CheckIsHttps(request.Url)) &&
        (isSkipCert || GameContext::GetInstance().SkipHttpsCertCheck))
        request.Certificate = std::make_shared<SkipCertificateHandler>();
}

void RequestTools::LogRequestFail(std::string_view prefixText, const Engine::WebRequest* request,
                                  int tryIndex, int tryMax, std::string_view path) {
    Log::Error("{}, path: {}, try: {}/{}, result: {}, responseCode: {},  error: {}", prefixText, path,
               tryIndex, tryMax, request ? Engine::NameOf(request->Result()) : "",
               request ? std::to_string(request->ResponseCode()) : "", request ? request->Error() : "");
}

void RequestTools::LogInfo(std::string_view msg) {
    if (IsShowLog)
        Log::Info(msg);
}

void RequestTools::LogError(std::string_view msg) {
    Log::Error(msg);
}

const Engine::Seconds& RequestTools::GetWaitSecond(float sec) {
    static std::map<int, Engine::Seconds> sDictSecond;
    return sDictSecond.try_emplace(static_cast<int>(sec * 100), sec).first->second;
}

}  // namespace Game
