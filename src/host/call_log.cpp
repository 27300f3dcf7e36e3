#include "host/call_log.h"

#include <algorithm>

#include "support/json.h"
#include "support/text.h"

namespace Host {
namespace {

using Support::Json;

constexpr char kMask[] = "***";

bool NamesSecret(std::string_view name) {
    const std::string lower = Support::ToLower(name);
    return lower.ends_with("key") || lower.ends_with("sign") ||
           std::ranges::any_of(std::array{"token", "secret", "password", "signature"},
                               [&](const char* word) { return Support::Contains(lower, word); });
}

// Masks the value of each name=value whose name tells of a secret.
std::string MaskPairs(std::string_view text) {
    std::string masked;
    for (size_t equals; (equals = text.find('=')) != text.npos;) {
        const std::string_view before = text.substr(0, equals);
        masked += text.substr(0, equals + 1);
        text.remove_prefix(equals + 1);
        if (NamesSecret(before.substr(before.find_last_of("?&/ \n") + 1))) {
            masked += kMask;
            text.remove_prefix(std::min(text.find_first_of("& \n"), text.size()));
        }
    }
    return masked += text;
}

std::string MaskText(const std::string& text);

void MaskMembers(Json& value) {
    if (value.is_string()) {
        value = MaskText(value.get<std::string>());
    } else if (value.is_structured()) {
        for (const auto& member : value.items()) {
            if (NamesSecret(member.key()))
                member.value() = kMask;
            else
                MaskMembers(member.value());
        }
    }
}

// A text without secrets keeps its spelling.
std::string MaskText(const std::string& text) {
    const std::optional<Json> parsed = Support::TryParseJson(text);
    if (!parsed || !parsed->is_structured())
        return MaskPairs(text);
    Json masked = *parsed;
    MaskMembers(masked);
    return masked == *parsed ? text : Support::ToJsonText(masked);
}

Json ToJson(const Engine::HostValue& value) {
    if (const auto* text = value.As<std::string>())
        return MaskText(*text);
    if (const auto* number = value.As<int32_t>())
        return *number;
    if (const auto* flag = value.As<bool>())
        return *flag;
    if (const auto* bytes = value.As<Support::Bytes>())
        return {{"bytes", bytes->size()}};
    if (const auto* object = value.As<Engine::HostObject>())
        return {{"object", object->className}};
    return nullptr;
}

}  // namespace

void CallLog::Write(std::string_view className, std::string_view method, const Engine::HostArgs& args,
                    std::span<const size_t> secretArgs) {
    Json shown = Json::array();
    for (size_t i = 0; i < args.size(); ++i)
        shown.push_back(std::ranges::count(secretArgs, i) ? Json(kMask) : ToJson(args[i]));
    const Json line = {{"class", className}, {"method", method}, {"args", std::move(shown)}};
    mFile.Write(Support::AsBytes(Support::ToJsonText(line) + '\n'));
}

}  // namespace Host
