#include "script/utils/reflection_tools.h"

#include "binding/registry.h"
#include "binding/state.h"
#include "core/base/log.h"

namespace Game {
namespace {

using Binding::ClassInfo;
using Binding::Member;
using Binding::MemberKind;
using Binding::Overload;
using Binding::Value;

constexpr std::string_view kNull = "<NULL>";

// The names that the registry gives its plain parameter types; with the classes, the types a slot can name.
constexpr std::string_view kPlainTypes[] = {"bool", "sbyte", "byte",  "short",  "ushort", "int",   "uint",
                                            "long", "ulong", "float", "double", "string", "object"};

// The log that a request with showLog builds; without it nothing is written.
class LogArgs {
public:
    LogArgs(bool enabled, std::optional<std::string> lineBreak)
        : newLine(std::move(lineBreak).value_or("\n")), mEnabled(enabled) {}

    template <class... Parts>
    void Line(const Parts&... parts) {
        if (mEnabled) {
            (builder.append(parts), ...);
            builder += newLine;
        }
    }
    void Append(std::string_view text) {
        if (mEnabled)
            builder += text;
    }
    // A line that starts with the indent.
    template <class... Parts>
    void Indented(const Parts&... parts) {
        Line(indentStr, parts...);
    }

    std::string builder;
    const std::string indentStr = "    ";
    const std::string newLine;

private:
    bool mEnabled;
};

std::string_view OrNull(const std::optional<std::string>& text) {
    return text ? std::string_view(*text) : kNull;
}

std::string_view OrEmpty(const std::optional<std::string>& text) {
    return text ? std::string_view(*text) : std::string_view();
}

std::string TextOf(const Value& value) {
    return value.IsNil() ? std::string(kNull) : value.ToText();
}

void LogInvokeArgs(const ReflectionTools::InvokeArgs& args, LogArgs& log) {
    log.Line("InvokeArgs:");
    log.Indented("dll: ", OrNull(args.dll), ",");
    log.Indented("type: ", OrNull(args.type), ",");
    log.Indented("static: ", args.isStatic ? "True" : "False", ",");
    log.Indented("field: ", OrEmpty(args.field), ",");
    log.Indented("property: ", OrEmpty(args.property), ",");
    log.Indented("method: ", OrNull(args.method), ",");
    log.Indented("target: ", TextOf(args.target), ",");
    if (!args.paramArr || !args.paramTypeArr)
        return;
    log.Indented("params: ");
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < args.paramArr->size(); ++i) {
        lines.push_back(fmt::format("{0}{0}param{1}, object: {2}, type: {3}", log.indentStr, i,
                                    TextOf((*args.paramArr)[i]), OrNull((*args.paramTypeArr)[i])));
    }
    // The lines are only separated: the next section starts with a line break.
    log.Append(fmt::format("{}", fmt::join(lines, log.newLine)));
}

const ClassInfo* FindType(const ReflectionTools::InvokeArgs& args, LogArgs& log) {
    const std::string name = args.dll ? *args.type + ", " + *args.dll : *args.type;
    log.Line();
    log.Line("Type:");
    log.Indented("args.type+args.dll: ", name);
    const auto state = Binding::State::Current();
    const ClassInfo* type = state ? state->GetRegistry().Find(*args.type) : nullptr;
    if (type)
        log.Indented("Type.AssemblyQualifiedName: ", type->name);
    else
        log.Indented("Can not found type: [", name, "]");
    return type;
}

// The last section: its one line ends the log with a single line break.
void LogReturn(LogArgs& log, const Value& result, bool isVoid) {
    log.Line();
    log.Line("return:");
    if (isVoid)
        log.Indented("<void>");
    else if (result.IsNil())
        log.Indented("<null>");
    else
        log.Indented(result.ToText());
}

// A field or a property: read, or with method "set" write its first argument.
Value Access(const ReflectionTools::InvokeArgs& args, LogArgs& log, MemberKind kind,
             const std::string& name) {
    const ClassInfo* type = FindType(args, log);
    if (!type)
        return {};
    const Member* member = type->FindMember(name, args.isStatic);
    if (!member)
        member = type->FindMember(name, !args.isStatic);
    const bool isField = kind == MemberKind::Field;
    const bool suits = member && (member->kind == kind || (isField && member->kind == MemberKind::EnumValue));
    const char* kindName = isField ? "Field" : "Property";
    if (!suits) {
        log.Indented("Can not found ", kindName, ": [", name, "]");
        return {};
    }
    log.Indented(kindName, ".Name: ", member->name);
    const Value object = args.isStatic ? Value() : args.target;
    Value result;
    if (args.method == "set")
        member->Set(object, args.paramArr && !args.paramArr->empty() ? args.paramArr->front() : Value());
    else
        result = member->Get(object);
    LogReturn(log, result, false);
    return result;
}

const Overload* FindOverload(const Member& member, const std::vector<std::optional<std::string>>& types) {
    const auto state = Binding::State::Current();
    for (const Overload& overload : member.overloads) {
        const auto parameters = overload.Parameters();
        if (overload.isRaw || parameters.size() != types.size())
            continue;
        bool equal = true;
        for (std::size_t i = 0; i < types.size() && equal; ++i)
            equal = types[i] == parameters[i]->typeName(state->GetRegistry());
        if (equal)
            return &overload;
    }
    return nullptr;
}

Value Call(const ReflectionTools::InvokeArgs& args, LogArgs& log) {
    const ClassInfo* type = FindType(args, log);
    if (!type)
        return {};
    const std::string& name = *args.method;
    log.Line();
    log.Line("Method:");
    log.Indented("flags: <", args.isStatic ? "Static" : "Instance", ", Public, NonPublic>");
    const bool hasSlots = args.paramTypeArr && !args.paramTypeArr->empty();
    std::vector<std::string> typeNames;
    if (hasSlots) {
        for (const auto& slot : *args.paramTypeArr)
            typeNames.emplace_back(OrNull(slot));
    }
    log.Indented("args.method: ", name, ", Params:",
                 hasSlots ? fmt::format("[{}]", fmt::join(typeNames, ",")) : std::string("<null>"));

    const Member* member = type->FindMember(name, args.isStatic);
    const Overload* overload = nullptr;
    if (member && member->kind == MemberKind::Method) {
        if (hasSlots)
            overload = FindOverload(*member, *args.paramTypeArr);
        else if (member->overloads.size() == 1)
            overload = &member->overloads.front();
        else
            throw Support::ArgumentError("Ambiguous match found: {} has {} overloads", member->FullName(),
                                         member->overloads.size());
    }
    if (!overload) {
        log.Indented("Can not found Method: [", name, "]");
        return {};
    }
    log.Indented("Method.Name: ", member->name);
    const std::vector<Value> arguments = hasSlots ? *args.paramArr : std::vector<Value>();
    const Value result = member->Invoke(*overload, args.isStatic ? Value() : args.target, arguments);
    LogReturn(log, result, !overload->isRaw && !overload->ReturnsValue());
    return result;
}

std::optional<std::string> TextAt(const Binding::Table& tab, std::string_view key) {
    return tab.Get<Value>(key).AsText();
}

bool BoolAt(const Binding::Table& tab, std::string_view key) {
    return tab.Get<Value>(key).AsBool().value_or(false);
}

// A type that a slot names: a registered class, a plain type, or else the universal type.
std::string SlotType(const Value& name) {
    const auto text = name.AsText();
    if (!text)
        return std::string(ReflectionTools::kAnyType);
    const auto state = Binding::State::Current();
    const bool isClass = state && state->GetRegistry().Find(*text);
    const bool isPlain = std::ranges::find(kPlainTypes, std::string_view(*text)) != std::end(kPlainTypes);
    return isClass || isPlain ? *text : std::string(ReflectionTools::kAnyType);
}

}  // namespace

ReflectionTools::InvokeArgs ReflectionTools::ParseArgs(const Binding::Table& tab) {
    InvokeArgs args;
    args.dll = TextAt(tab, "dll");
    args.type = TextAt(tab, "type");
    args.isStatic = BoolAt(tab, "static");
    args.field = TextAt(tab, "field");
    args.property = TextAt(tab, "property");
    args.method = TextAt(tab, "method");
    args.target = tab.Get<Value>("target");
    args.showLog = BoolAt(tab, "showLog");
    args.newLine = TextAt(tab, "newLine");
    const Binding::Table param = tab.Get<Value>("param").AsTable();
    const int count = param ? param.Length() : 0;
    if (count > 0) {
        args.paramArr.emplace(count);
        args.paramTypeArr.emplace(count);
        for (int i = 0; i < count; ++i) {
            if (const Binding::Table element = param.Get<Value>(i + 1).AsTable()) {
                (*args.paramArr)[i] = element.Get<Value>(1);
                (*args.paramTypeArr)[i] = SlotType(element.Get<Value>(2));
            }
        }
    }
    return args;
}

Binding::Table ReflectionTools::InvokeMethod(const Binding::Table& tab) {
    if (!tab)
        return {};
    const auto state = Binding::State::Current();
    if (!state)
        return {};
    try {
        if (tab.Entries().empty())
            return state->NewTable();
        const InvokeArgs args = ParseArgs(tab);
        LogArgs log(args.showLog, args.newLine);
        LogInvokeArgs(args, log);
        Value result;
        if (args.type) {
            if (args.field)
                result = Access(args, log, MemberKind::Field, *args.field);
            else if (args.property)
                result = Access(args, log, MemberKind::Property, *args.property);
            else if (args.method)
                result = Call(args, log);
        }
        Binding::Table answer = state->NewTable();
        answer.Set("result", result);
        answer.Set("logMsg", log.builder);
        return answer;
    } catch (const std::exception& error) {
        Log::Exception(error);
        return {};
    }
}

}  // namespace Game
