// Writes docs/script_reference.md from the registry, or checks that it is up to date.

#include <cstdlib>

#include "binding/registry.h"
#include "support/files.h"
#include "support/text.h"
#include "tests/support/project_paths.h"
#include "tests/support/test_scripts.h"

namespace {

using Binding::ClassInfo;
using Binding::ClassKind;
using Binding::Member;
using Binding::MemberKind;
using Binding::Overload;
using Binding::Registry;

// Goes out unchanged at the head of the generated text. IsUpToDate compares the whole document, so
// an edit here fails that test until the file is written anew. The literal closes at the first
// parenthesis followed directly by a double quote, so the prose must not hold that pair.
constexpr std::string_view kPreface = R"(# Script reference

How the game's scripts start, and which of their methods the client calls, is in [scripts.md](scripts.md).

Every class that scripts can reach, with its own members; it also has those of its bases. This file is
generated: `MORVANE_UPDATE_DOCS=1 build/bin/test-script --gtest_filter='ScriptReference.*'` writes it anew.

`Class.Name` is static, `.Name` and `:Name()` belong to an instance, and `Class()` makes one. `T?` may be nil,
`T[]` is a list, `T = x` has a default, and the new value of a `ref T` follows the results. An `Event(…)` has
`AddListener`, `RemoveListener`, `RemoveAllListeners` and `Invoke`. A map or list marked `in place` is the
native container itself and no table: `v[k]`, `v[k] = x`, `#v` and `for k, x in v() do` reach it, while
`pairs`, `next`, the `table` functions and parameters typed `table` refuse it. [binding.md](binding.md) says
how values are converted. A line that starts with `--` says what the member above it does.
)";

// Counted in characters and not in bytes, with the lead included.
constexpr std::size_t kWidth = 110;

// Breaks a text into lines of at most kWidth characters, each one led by `lead`. Words longer than a line
// stand alone.
std::string Wrap(std::string_view text, std::string_view lead) {
    std::string lines;
    // A line as long as its lead holds no word yet; the loop tells an empty line from a begun one
    // by that comparison.
    std::string line(lead);
    for (const std::string& word : Support::Split(text, " ")) {
        // Skipping empty pieces turns a run of spaces into a single space.
        if (word.empty())
            continue;
        // The first test keeps an overlong word from pushing out a line that has nothing but the
        // lead. In the second, the 1 is the joining space: a line of 100 characters takes a word
        // of 9, which makes 110, while a word of 10 would make 111 and moves to the next line.
        if (line.size() > lead.size() &&
            Support::CountCharacters(line) + 1 + Support::CountCharacters(word) > kWidth) {
            lines += line + '\n';
            line = lead;
        }
        line += (line.size() > lead.size() ? " " : "") + word;
    }
    // The loop stores a line only when the next word overflows it, so the last one is added here.
    // An empty text gives the lead and a line break.
    return lines + line + '\n';
}

// Quotes text, so that a default of "1" reads differently from the number 1.
std::string Literal(const Binding::Value& value) {
    return value.AsText() ? '"' + value.ToText() + '"' : value.ToText();
}

// Builds the bracketed types, then the result, as in (Engine.Transform = nil, bool = true). A raw
// overload is shown as (...) and its signature is not consulted.
std::string CallForm(const Registry& registry, const Overload& overload) {
    if (overload.isRaw)
        return "(...)";
    std::vector<std::string> names;
    for (const Binding::Parameter* parameter : overload.Parameters())
        names.push_back((parameter->byReference ? "ref " : "") + parameter->typeName(registry));
    // Defaults belong to the last parameters. With three names and one default, entry 0 lands on 3
    // - 1 + 0 = 2, the last name. There must be no more defaults than parameters, or the unsigned
    // index would wrap.
    for (std::size_t at = 0; at < overload.defaults.size(); ++at)
        names[names.size() - overload.defaults.size() + at] += " = " + Literal(overload.defaults[at]);
    return fmt::format("({}){}", Support::Join(names, ", "),
                       overload.ReturnsValue() ? " -> " + overload.signature->resultName(registry) : "");
}

// What scripts may do with a property besides reading it.
std::string AccessOf(const Member& member) {
    using Binding::InPlaceRule;
    // A property without a getter counts as None and so falls through to the last line, which
    // calls it write-only.
    const InPlaceRule inPlace = member.getter ? member.getter->signature->resultInPlace : InPlaceRule::None;
    if (inPlace == InPlaceRule::Writable)
        return member.setter ? " (in place)" : " (in place; only its entries are written)";
    if (inPlace == InPlaceRule::ReadOnly)
        return member.setter ? " (in place; its entries are read-only)" : " (in place, read-only)";
    // Both accessors present and nothing in place: no remark.
    return !member.setter ? " (read-only)" : !member.getter ? " (write-only)" : "";
}

std::string LinesOf(const Registry& registry, const Member& member) {
    // Empty for an instance member, so its line begins with the dot or colon alone.
    const std::string owner(member.isStatic ? member.owner->ShortName() : "");
    if (member.kind == MemberKind::EnumValue)
        return fmt::format("    {}.{} = {}\n", owner, member.name, member.number);
    // Without overloads the member is a field, property or indexer, and needs at least one
    // accessor. With no getter, the type is read from the setter's last parameter, the new value.
    if (member.overloads.empty()) {
        return fmt::format("    {}{}: {}{}\n", owner,
                           member.kind == MemberKind::Indexer ? "[int]" : "." + member.name,
                           member.getter ? member.getter->signature->resultName(registry)
                                         : member.setter->Parameters().back()->typeName(registry),
                           AccessOf(member));
    }
    // A constructor goes by its owner's name, which is filled in above only for static members. An
    // operator keeps its bare name, without owner or separator.
    const std::string name = member.kind == MemberKind::Constructor ? owner
                             : member.kind == MemberKind::Operator
                                 ? member.name
                                 : owner + (member.isStatic ? "." : ":") + member.name;
    std::string lines;
    for (const Overload& overload : member.overloads)
        lines += fmt::format("    {}{}\n", name, CallForm(registry, overload));
    return lines;
}

// The summary follows all the overloads once and is not repeated under each.
std::string DescribedLinesOf(const Registry& registry, const Member& member) {
    const std::string lines = LinesOf(registry, member);
    return member.summary.empty() ? lines : lines + Wrap(member.summary, "        -- ");
}

// Bases that scripts cannot name are passed over.
void AddBaseNames(const ClassInfo& type, std::vector<std::string>& names) {
    // An opaque base without members gives way to its own bases, to any depth. If A derives from
    // such a B and B from C, then A is said to derive from C.
    for (const ClassInfo::Base& base : type.bases) {
        if (base.info->kind != ClassKind::Opaque || !base.info->members.empty())
            names.push_back("`" + base.info->name + "`");
        else
            AddBaseNames(*base.info, names);
    }
}

// Builds the whole document in memory; the tests below search it, write it or compare it. Sorting
// by class name makes the order of the classes independent of the order in which the registry
// lists them.
std::string Generate(const Registry& registry) {
    std::vector<const ClassInfo*> classes = registry.Classes();
    std::ranges::sort(classes, {}, &ClassInfo::name);
    std::string text(kPreface);
    for (const ClassInfo* type : classes) {
        text += fmt::format("\n## {}\n", type->name);
        if (!type->summary.empty())
            text += "\n" + Wrap(type->summary, "");
        std::vector<std::string> bases;
        AddBaseNames(*type, bases);
        if (!bases.empty())
            text += fmt::format("\nDerives from {}.\n", Support::Join(bases, ", "));
        if (type->kind == ClassKind::ValueType)
            text += "\nA value: it is copied whenever it is read or passed.\n";
        std::string members;
        // Members keep the order they have in the class. They are gathered first, so that a class
        // with nothing but hidden members gets no stray blank line.
        for (const Member& member : type->members)
            members += member.isHidden ? "" : DescribedLinesOf(registry, member);
        text += members.empty() ? "" : "\n" + members;
    }
    return text;
}

std::string ReferencePath() {
    return Testing::SourcePath("docs/script_reference.md");
}

// By default GoogleTest runs a suite's tests in the order they are defined, so a file written here
// is the one that IsUpToDate reads afterwards. The expectation is not fatal: the file is written
// even when it fails.
TEST(ScriptReference, IsGenerated) {
    const Testing::TestScripts lua;
    const std::string text = Generate(lua.State->GetRegistry());
    // Two defaults on two parameters: a wrong offset in CallForm would show in this line.
    EXPECT_TRUE(Support::Contains(text, "    :SetParent(Engine.Transform = nil, bool = true)\n"));
    if (std::getenv("MORVANE_UPDATE_DOCS"))
        Support::ReplaceFile(ReferencePath(), text);
}

// Bases that scripts cannot name are not listed, and so need no words.
TEST(ScriptReference, EveryClassSaysWhatItIsFor) {
    const Testing::TestScripts lua;
    std::vector<std::string> silent;
    for (const ClassInfo* type : lua.State->GetRegistry().Classes()) {
        // Names are collected first, so one failure lists all the classes that lack a summary.
        if (type->kind != ClassKind::Opaque && type->summary.empty())
            silent.push_back(type->name);
    }
    EXPECT_THAT(silent, testing::IsEmpty());
}

// A type that was never declared shows under its C++ name, which no script can use.
TEST(ScriptReference, NamesEveryTypeAsScriptsKnowIt) {
    const Testing::TestScripts lua;
    std::vector<std::string> native;
    for (const std::string& line : Support::Split(Generate(lua.State->GetRegistry()), "\n")) {
        // Member descriptions are skipped, since prose may mention a C++ name. Class summaries
        // have no such lead and are searched too.
        if (!line.starts_with("        --") && Support::Contains(line, "::"))
            native.push_back(line);
    }
    EXPECT_THAT(native, testing::IsEmpty());
}

TEST(ScriptReference, IsUpToDate) {
    const Testing::TestScripts lua;
    // Compared as a bool, so that a mismatch prints the hint and not two whole documents.
    EXPECT_TRUE(Support::ReadTextFile(ReferencePath()) == Generate(lua.State->GetRegistry()))
        << "its first lines say how to write it anew";
}

}  // namespace
