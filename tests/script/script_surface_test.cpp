// Checks of everything that scripts can reach, driven by the registry.

#include <filesystem>
#include <iostream>

#include "binding/registry.h"
#include "core/base/log.h"
#include "engine/assets/archive.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/model.h"
#include "engine/assets/sprite.h"
#include "engine/assets/text_asset.h"
#include "engine/runtime/engine_log.h"
#include "net/socket/protocol_dispatcher.h"
#include "net/socket/smart_socket.h"
#include "script/bindings/bind_custom.h"
#include "script/host/lua_table_proxy.h"
#include "support/files.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace {

using Binding::ClassInfo;
using Binding::Member;
using Binding::Overload;
using Binding::Parameter;
using Binding::Value;

// Values of every kind, and the extremes of each. The first that suits a parameter serves as its good value.
constexpr std::string_view kSamples = R"lua(
    local gone = Engine.GameObject("gone")
    local goneNode, goneComponent = gone.transform, gone:AddComponent(LuaBehaviourBase)
    Engine.Object.DestroyImmediate(gone)
    local loop = {}
    loop.loop = loop
    return 1, "127.0.0.1", true, function() end, {}, Engine.Vector2.one, Engine.Vector3.one, Engine.Vector4.one,
        Engine.Quaternion.identity, Engine.Color.white, Engine.Rect(0, 0, 1, 1), Engine.Transform, ByteArray(3),
        nil, -1, 0, 0/0, 1e300, "", "\255\0%s{}", {1, "x", {}}, loop, error, Engine.Vector3(0/0, 1e30, -1e30),
        Engine.Time, io.stdout, newproxy(true), coroutine.create(function() end), gone, goneNode, goneComponent
)lua";

// Gives an instance of a class, where a script can simply make or get one.
constexpr std::string_view kMakeInstance = R"lua(
    local class = ...
    for _, make in ipairs{
        function() return Engine.GameObject():GetComponent(class) or Engine.GameObject():AddComponent(class) end,
        function() return class.GetInstance() end,
        function() return class.Instance end,
        function() return class() end,
    } do
        local ok, instance = pcall(make)
        if ok and instance then return instance end
    end
)lua";

// Calls members with fitting and unfitting arguments. A ScriptError is the accepted way to refuse;
// another exception leaves Call and fails the test, and a crash ends the process. Objects that
// calls return are kept in mObjects, from which GoodValue draws, so later calls get further than
// earlier ones.
class Abuser {
public:
    Abuser(Binding::State& state, std::vector<Value> objects)
        : mState(state),
          mSamples(state.DoString(kSamples)),
          mMakeInstance(state.Load(kMakeInstance)),
          mObjects(std::move(objects)) {}

    // Sets mMember before anything else, because the private methods read the owner, the name and
    // the static flag from it. Getters and setters are overloads too, and either may be absent.
    void Abuse(const Member& member) {
        mMember = &member;
        for (const Overload& overload : member.overloads)
            Abuse(overload);
        for (const auto* accessor : {&member.getter, &member.setter}) {
            if (*accessor)
                Abuse(**accessor);
        }
    }

    // Lets the test check that the loops reached a plausible number of calls.
    int Calls = 0;

private:
    // Calls it with good values, and then puts each sample in each place.
    void Abuse(const Overload& overload) {
        // For an instance member the signature's first parameter is the instance itself, so the
        // samples also take the receiver's place.
        const auto parameters = overload.signature->parameters;
        // A raw overload gets the same sample in four places, then a real instance followed by
        // three samples, which gets past a check of the receiver.
        if (overload.isRaw) {
            for (const Value& sample : mSamples) {
                Call(overload, std::vector<Value>(4, sample));
                Call(overload, {mMakeInstance.Call(mMember->owner), sample, sample, sample});
            }
        }
        if (!overload.isRaw)
            Call(overload, GoodValues(parameters));
        for (std::size_t at = 0; at < parameters.size(); ++at) {
            // Fresh good values for each place, so that a single argument is in question at a
            // time.
            std::vector<Value> arguments = GoodValues(parameters);
            const bool takesText = parameters[at]->typeName(mState.GetRegistry()).starts_with("string");
            // Defaults fill the tail: with three parameters and one default, place 2 gives 2 + 1
            // >= 3 and may be nil, while place 1 gives 2 >= 3 and may not.
            const bool hasDefault = at + overload.defaults.size() >= parameters.size();
            for (const Value& sample : mSamples) {
                if (takesText && sample.AsNumber())  // as a host name it would be looked up
                    continue;
                arguments[at] = sample;
                // Judged before the call, because the call may destroy the very object it is
                // given.
                const bool suits = Suits(*parameters[at], sample) || (sample.IsNil() && hasDefault);
                // Call stands first, so it is made whether or not the sample suits. Success with
                // an unsuitable sample is the failure looked for; an error with a suitable one is
                // accepted, since a value of the right type may still be out of range.
                if (Call(overload, arguments) && !suits)
                    ADD_FAILURE() << mMember->FullName() << " takes a " << sample.TypeName() << " in place "
                                  << at;
            }
        }
    }

    // Asks the parameter's own matcher about the value on top of the Lua stack, which is index -1.
    bool Suits(const Parameter& parameter, const Value& value) const {
        const Binding::Scope scope(&mState);
        value.Push(scope.Lua());
        return parameter.match(scope.Lua(), -1) != Binding::Fit::None;
    }

    std::vector<Value> GoodValues(std::span<const Parameter* const> parameters) {
        std::vector<Value> values;
        for (const Parameter* parameter : parameters)
            values.push_back(GoodValue(*parameter));
        return values;
    }

    // Tries in turn the fixed text, an instance made by script, an object at hand and the first
    // sample that matches; nil is left when none does.
    Value GoodValue(const Parameter& parameter) {
        const std::string name = parameter.typeName(mState.GetRegistry());
        if (name.starts_with("string") && !name.ends_with("[]"))
            return mSamples[1];
        const auto& classes = mState.GetRegistry().Classes();
        // Null for a name that the registry does not know; the two loops below then choose nothing
        // and the samples decide.
        const Binding::Type wanted = mState.GetRegistry().Find(name);
        for (const ClassInfo* type : classes) {
            if (wanted && wanted->kind == Binding::ClassKind::Class && type->IsA(*wanted)) {
                // Classes derived from the wanted one will do as well. The instance is asked for
                // again for each argument and not kept, since an earlier call may have destroyed
                // the last one.
                if (Value instance = mMakeInstance.Call(type);
                    !instance.IsNil() && Suits(parameter, instance))
                    return instance;
            }
        }
        for (const Value& value : mObjects) {
            if (Suits(parameter, value) && wanted)
                return value;
        }
        const auto found =
            std::ranges::find_if(mSamples, [&](const Value& v) { return Suits(parameter, v); });
        return found == mSamples.end() ? Value() : *found;
    }

    // False when it raised an error. An object that it gives may serve as a later argument.
    bool Call(const Overload& overload, std::vector<Value> arguments) {
        ++Calls;
        // The instance comes first in the arguments and is split off as the target. A static
        // member gets a nil target and the whole span.
        const Value target = mMember->isStatic ? Value() : arguments.front();
        try {
            const Value result =
                mMember->Invoke(overload, target, std::span(arguments).subspan(mMember->isStatic ? 0 : 1));
            // ClassOf is null for a value that is no object. The set lets in one returned object
            // per class, so mObjects cannot grow with each call.
            if (const Binding::Type type = result.ClassOf(); type && mSeen.insert(type).second)
                mObjects.push_back(result);
            return true;
        } catch (const Binding::ScriptError&) {
            return false;
        }
    }

    Binding::State& mState;
    const std::vector<Value> mSamples;
    const Binding::Function mMakeInstance;
    // Points at the member that the public Abuse was last given, and is null before that.
    const Member* mMember = nullptr;
    // Starts with the objects that scripts cannot make, and grows with those that calls return.
    std::vector<Value> mObjects;
    std::set<Binding::Type> mSeen;
};

// Every static field and property that scripts may set, put back as it was when the guard was made: the
// abuse writes them all, and they live for the process.
class StaticMembersGuard {
public:
    // Needs a getter to save the value and a setter to put it back. Switches that can be set but
    // not read are missed, so the test resets those itself.
    explicit StaticMembersGuard(const Binding::Registry& registry) {
        for (const ClassInfo* type : registry.Classes()) {
            for (const Member& member : type->members) {
                if (member.isStatic && member.getter && member.setter)
                    mValues.emplace_back(&member, member.Get(Value()));
            }
        }
    }
    // A copy would write the saved values back a second time.
    StaticMembersGuard(const StaticMembersGuard&) = delete;
    StaticMembersGuard& operator=(const StaticMembersGuard&) = delete;
    // Errors are caught and reported here, because an exception that leaves a destructor ends the
    // process.
    ~StaticMembersGuard() {
        for (const auto& [member, value] : mValues) {
            try {
                member->Set(Value(), value);
            } catch (const Binding::ScriptError& error) {
                ADD_FAILURE() << member->FullName() << " refuses its own value: " << error.what();
            }
        }
    }

private:
    // The pointers lead into the registry, so the guard must be gone before the registry is.
    std::vector<std::pair<const Member*, Value>> mValues;
};

// Instances that scripts only ever receive.
std::vector<Value> NativeObjects(const std::shared_ptr<Binding::State>& state) {
    using namespace Engine;
    // A small archive built in memory, so that loading a bundle needs no file.
    const auto archive = WriteArchive(std::array{TextObject("text", {})});
    const auto connection = std::make_shared<Game::LuaTableProxy>("table", true);
    // The dispatcher below is given this same socket, state and connection table.
    const auto socket = std::make_shared<Game::SmartSocket>(state, connection);
    return {Value::Of(Create<TextAsset>(Support::Bytes(3))),
            Value::Of(Create<AudioClip>(Sound())),
            Value::Of(Create<Mesh>()),
            Value::Of(Create<AnimationClip>()),
            Value::Of(Sprite::Create(*Create<Texture2D>(2, 2), {0, 0, 2, 2})),
            Value::Of(AssetBundle::LoadFromMemory(archive)),
            Value::Of(socket),
            Value::Of(std::make_shared<Game::ProtocolDispatcher>(socket, state, connection))};
}

TEST(ScriptSurface, WrongArgumentsAndDestroyedObjectsAreErrorsNeverCrashes) {
    Testing::TestContext game;
    const Testing::TestScripts lua;
    game->LuaState = lua.State;

    // Some samples are fine paths, to functions that write and delete.
    const std::filesystem::path oldFolder = std::filesystem::current_path();
    // Relative paths among the samples now end up in the test's own folder.
    std::filesystem::current_path(game.Folder.Path());
    // Refuses an empty path and an absolute one that does not begin with the test's folder. Other
    // relative paths pass, since they resolve against the current folder set above.
    Support::SetFileHook([root = game.Folder.Path()](Support::FileOperation, const std::string& path) {
        if (path.empty() || (path.starts_with('/') && !path.starts_with(root)))
            throw Support::FileError("outside the test's folder: {}", path);
    });
    // Declared before the guard and the abuser, so it runs after they are gone: static members are
    // put back while the hook is still installed.
    const Support::ScopeExit restore([&] {
        Support::SetFileHook(nullptr);
        std::filesystem::current_path(oldFolder);
        // Switches that scripts may set but not read, back to what a process starts with.
        Game::Log::SetLev(static_cast<int>(Game::Log::LogLevel::Debug));
        Engine::SetLogEnabled(true);
    });

    // Made before the first call, to save untouched values, and after lua, so that it is destroyed
    // while the script state still lives.
    const StaticMembersGuard statics(lua.State->GetRegistry());
    Abuser abuser(*lua.State, NativeObjects(lua.State));
    for (int pass = 0; pass < 2; ++pass) {  // the second has the objects that the first was given
        for (const ClassInfo* type : lua.State->GetRegistry().Classes()) {
            for (const Member& member : type->members) {
                if (member.name == "StackOverflow")  // its job is to crash
                    continue;
                // The flush matters: a line still in the buffer would be lost in a crash.
                std::cout << member.FullName()
                          << std::endl;  // after a crash, the last line names the culprit
                abuser.Abuse(member);
            }
            // Stepping after each class runs what its calls left for later, before the next class
            // is printed. Clearing the log keeps messages from piling up.
            game.Step(2);
            game.Log.Clear();
        }
    }
    // With an empty registry or a loop that skips too much, the test would otherwise pass without
    // testing anything.
    EXPECT_GT(abuser.Calls, 10'000);
}

TEST(ScriptSurface, EachEntryOfTheListDeclaresItsClass) {
    const Testing::TestScripts lua;
    for (const Game::BindCustom::Entry& entry : Game::BindCustom::Entries()) {
        // Entries without a bind function declare nothing and are passed over.
        if (entry.bind)
            EXPECT_TRUE(lua.State->GetRegistry().Find(entry.name)) << entry.name;
    }
}

}  // namespace
