/*
 * Asks the handler for the publisher's capability first and turns to the fusion SDK only for the
 * operation that it has too; when neither fits, the logged miss names both.
 */
#include "sdk/bridge/ios_sdk.h"

#include <fmt/core.h>

#include "sdk/handlers/other_capabilities.h"

namespace Game {

void IosSdk::ShowAccountCenter() {
    if (const auto publisher = Offering<IVqSdkHandlerForIOS>())
        publisher->ShowAccountCenter();
    else if (const auto fusion = Offering<ITvRhSdkHandlerForIOS>())
        fusion->ShowAccountCenter();
    else
        LogMissOfBothSdks();
}

void IosSdk::StatisticsInfo(const Binding::Table& info) {
    if (const auto publisher = Offering<IVqSdkHandlerForIOS>())
        publisher->StatisticsInfo(info);
    else
        LogMissOfBothSdks();
}

std::shared_ptr<ISdkHandlerMessage> IosSdk::MessageHandler() {
    // The base class returns null silently; this override adds a log line, which appears only
    // while IsShowLog is set.
    auto handler = Super::MessageHandler();
    if (!handler)
        LogMiss(ISdkHandlerMessage::kFullName);
    return handler;
}

void IosSdk::LogMissOfBothSdks() const {
    LogMiss(fmt::format("{} && {}", IVqSdkHandlerForIOS::kFullName, ITvRhSdkHandlerForIOS::kFullName));
}

}  // namespace Game
