#pragma once

#include <span>
#include <string_view>

#include "binding/value.h"
#include "engine/runtime/engine_log.h"
#include "support/text.h"

namespace Game {

// The native handle on one script class or instance. It looks each method up once in its life, so one that
// the script adds or replaces later is not seen. Main thread only; after its VM has closed it does nothing.
class LuaTableProxy {
public:
    // Binds to the global class table `className`, which may be dotted. Unless static, it speaks for the
    // instance that className.New(parameters...) gives. Throws when that cannot be done.
    LuaTableProxy(std::string_view className, bool isStatic) { Bind(className, {}, isStatic); }
    LuaTableProxy(std::string_view className, const Binding::Value& param, bool isStatic) {
        Bind(className, {&param, 1}, isStatic);
    }
    LuaTableProxy(std::string_view className, const Binding::Value& param1, const Binding::Value& param2,
                  bool isStatic) {
        Bind(className, std::array{param1, param2}, isStatic);
    }

    // False when New returned nothing.
    bool Valid() const { return static_cast<bool>(mChunk); }
    const Binding::Table& GetChunk() const { return mChunk; }

    // An empty name and an index below 1 read nil and write nothing.
    Binding::Value GetData(std::string_view name) const;
    Binding::Value GetData(int index) const;
    void SetData(std::string_view name, const Binding::Value& value) const;
    void SetData(int index, const Binding::Value& value) const;
    // Stores the elements from 1 on in the table at that key, if there is one.
    void SetData(std::string_view name, std::span<const Binding::Value> elements) const;
    void SetData(int index, std::span<const Binding::Value> elements) const;

    // Only what an earlier lookup has found.
    Binding::Function GetMethod(std::string_view name) const;
    bool TryGetMethod(std::string_view name, Binding::Function& method);

    // Calls object:name(args...) and gives its first result. A missing method gives nil silently; a failure
    // is logged and gives nil. The call may destroy this proxy.
    template <class... Args>
    Binding::Value CallMethod(std::string_view name, const Args&... args) {
        Binding::Value result;
        Engine::Guarded([&] {
            if (const Binding::Function* method = FindMethod(name))
                result = method->Call(mChunk, args...);
        });
        return result;
    }
    // The same, for arguments that are only known at run time.
    Binding::Value CallMethodByArgs(std::string_view name, std::span<const Binding::Value> args);

private:
    void Bind(std::string_view className, std::span<const Binding::Value> params, bool isStatic);
    const Binding::Function* FindMethod(std::string_view name);

    Binding::Table mChunk;
    Support::TextMap<Binding::Function> mMethods;  // an empty one was looked for in vain
};

}  // namespace Game
