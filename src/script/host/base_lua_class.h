#pragma once

#include <memory>
#include <string>

#include "script/host/lua_table_proxy.h"

namespace Game {

// A base for native classes that a script class backs. Nothing here throws: failures are logged.
class BaseLuaClass {
public:
    virtual ~BaseLuaClass() = default;

    // Null when its creation failed.
    const std::shared_ptr<LuaTableProxy>& ClassProxy() const { return mClassProxy; }
    bool Valid() const { return mClassProxy && mClassProxy->Valid(); }

    // With `noError` a failure is only an Info line.
    virtual void CreateProxy(const std::string& name, bool isStatic, bool noError);
    // Tries again, if there is no proxy.
    virtual void RefreshProxy();

    // As the proxy's; nil without one.
    template <class... Args>
    Binding::Value CallMethod(std::string_view name, const Args&... args) {
        const std::shared_ptr<LuaTableProxy> proxy = mClassProxy;
        return proxy ? proxy->CallMethod(name, args...) : Binding::Value();
    }
    Binding::Value CallMethodByArgs(std::string_view name, std::span<const Binding::Value> args);

protected:
    BaseLuaClass() = default;

private:
    std::string mLuaClassName;
    bool mIsStatic = false;
    std::shared_ptr<LuaTableProxy> mClassProxy;
};

}  // namespace Game
