/*
 * Binds a native handle to a script table, then reads, writes and calls through it. Bind resolves
 * the class, and unless static its instance, into mChunk, on which the data accessors and calls
 * work. Calls and TryGetMethod go through FindMethod, which fills the cache mMethods; GetMethod
 * reads that cache alone and never asks the script table.
 */
#include "script/host/lua_table_proxy.h"

#include "binding/state.h"

namespace Game {

using Binding::Function;
using Binding::Table;
using Binding::Value;

namespace {

Table FindObject(std::string_view className, std::span<const Value> params, bool isStatic) {
    const std::shared_ptr<Binding::State> state = Binding::State::Current();
    if (!state)
        throw Support::NullError("the script VM has not been started");
    const auto type = state->GetGlobal<Table>(className);
    if (!type)
        throw Support::Error("LuaTableProcy实例化失败, {0}类没有定义", className);
    if (isStatic)
        return type;
    const auto create = type.Get<Function>("New");
    if (!create)
        throw Support::Error("LuaTableProcy实例化失败, {0}类没有定义New方法", className);
    // New gets the parameters alone, without the class table as receiver. When it returns nothing
    // the result is an empty table, which Bind accepts without throwing.
    const std::vector<Value> results = create.Apply(params);
    return results.empty() ? Table() : results.front().To<Table>();
}

void StoreElements(const Table& table, std::span<const Value> elements) {
    // Counts from 1 as Lua arrays do: three elements fill keys 1, 2 and 3. Keys beyond the last
    // element keep what they held.
    int index = 0;
    for (const Value& element : elements)
        table.Set(++index, element);
}

}  // namespace

void LuaTableProxy::Bind(std::string_view className, std::span<const Value> params, bool isStatic) {
    if (className.empty())
        throw Support::Error("LuaTableProcy实例化失败, className为空:{0}", className);
    try {
        // Assigned only when FindObject succeeds; its errors are wrapped below so that the message
        // carries both the class and the cause.
        mChunk = FindObject(className, params, isStatic);
    } catch (const std::exception& error) {
        throw Support::Error("LuaTableProcy实例化{0}出错了：{1}", className, error.what());
    }
}

Value LuaTableProxy::GetData(std::string_view name) const {
    return name.empty() ? Value() : mChunk.Get(name);
}

Value LuaTableProxy::GetData(int index) const {
    return index < 1 ? Value() : mChunk.Get(index);
}

void LuaTableProxy::SetData(std::string_view name, const Value& value) const {
    if (!name.empty())
        mChunk.Set(name, value);
}

void LuaTableProxy::SetData(int index, const Value& value) const {
    if (index > 0)
        mChunk.Set(index, value);
}

void LuaTableProxy::SetData(std::string_view name, std::span<const Value> elements) const {
    if (!name.empty() && !elements.empty())
        StoreElements(mChunk.Get<Table>(name), elements);
}

void LuaTableProxy::SetData(int index, std::span<const Value> elements) const {
    if (index > 0 && !elements.empty())
        StoreElements(mChunk.Get<Table>(index), elements);
}

Function LuaTableProxy::GetMethod(std::string_view name) const {
    const auto found = mMethods.find(name);
    return found == mMethods.end() ? Function() : found->second;
}

bool LuaTableProxy::TryGetMethod(std::string_view name, Function& method) {
    const Function* found = FindMethod(name);
    // On failure the caller's `method` keeps its old value.
    if (found)
        method = *found;
    return found != nullptr;
}

const Function* LuaTableProxy::FindMethod(std::string_view name) {
    auto found = mMethods.find(name);
    if (found == mMethods.end()) {
        // Returns before the cache is touched, so neither an empty name nor a lookup without an
        // object leaves an entry.
        if (!mChunk || name.empty())
            return nullptr;
        // A missing method is stored as an empty function, so the next lookup ends in the cache
        // and still gives null.
        found = mMethods.emplace(name, mChunk.Get(name).AsFunction()).first;
    }
    return found->second ? &found->second : nullptr;
}

Value LuaTableProxy::CallMethodByArgs(std::string_view name, std::span<const Value> args) {
    std::vector<Value> results;
    Engine::Guarded([&] {
        if (const Function* method = FindMethod(name)) {
            // The object goes first, as in a colon call: two arguments make three values. After
            // Apply only locals are used, because the call may destroy this proxy.
            std::vector<Value> all{mChunk};
            all.insert(all.end(), args.begin(), args.end());
            results = method->Apply(all);
        }
    });
    return results.empty() ? Value() : results.front();
}

}  // namespace Game
