/*
 * Holds the script proxy behind a native class, turning a failed creation into a log line and a
 * null proxy that can be retried later.
 */
#include "script/host/base_lua_class.h"

#include "core/base/log.h"

namespace Game {

void BaseLuaClass::CreateProxy(const std::string& name, bool isStatic, bool noError) {
    // Stored before the attempt, so that RefreshProxy can repeat a creation that failed.
    mLuaClassName = name;
    mIsStatic = isStatic;
    try {
        mClassProxy = std::make_shared<LuaTableProxy>(name, isStatic);
    } catch (const std::exception& error) {
        mClassProxy = nullptr;
        if (noError)
            Log::Info("CreateProxy, Message: {}\nStackTrace:{}", error.what(), Support::StackTraceOf(error));
        else
            Log::Exception(error);
    }
}

void BaseLuaClass::RefreshProxy() {
    if (mClassProxy)
        return;
    Log::Info("RefreshProxy, name: {0}, static: {1}", mLuaClassName, mIsStatic ? "True" : "False");
    // A retry reports its failure as an exception, even when the first attempt asked for an Info
    // line.
    CreateProxy(mLuaClassName, mIsStatic, false);
}

Binding::Value BaseLuaClass::CallMethodByArgs(std::string_view name, std::span<const Binding::Value> args) {
    // The copy keeps the proxy alive if the called method replaces it.
    const std::shared_ptr<LuaTableProxy> proxy = mClassProxy;
    return proxy ? proxy->CallMethodByArgs(name, args) : Binding::Value();
}

}  // namespace Game
