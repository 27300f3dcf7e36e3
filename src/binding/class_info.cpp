/*
 * Answers questions about a class record by walking its base links depth first, with the class's
 * own entries before those of its bases.
 */
#include "binding/class_info.h"

#include <algorithm>

namespace Binding {

std::string Member::FullName() const {
    return kind == MemberKind::Constructor ? owner->name : owner->name + "." + name;
}

// Without a dot, rfind gives npos, and npos + 1 is 0, so the whole name is kept.
// "Game.Logic.SceneMgr" gives "SceneMgr".
std::string_view ClassInfo::ShortName() const {
    return std::string_view(name).substr(name.rfind('.') + 1);
}

bool ClassInfo::IsA(const ClassInfo& other) const {
    return this == &other ||
           std::ranges::any_of(bases, [&](const Base& base) { return base.info->IsA(other); });
}

const Member* ClassInfo::FindMember(std::string_view memberName, bool isStatic) const {
    const auto& byName = isStatic ? staticMembers : instanceMembers;
    if (const auto found = byName.find(memberName); found != byName.end())
        return found->second;
    for (const Base& base : bases) {
        if (const Member* member = base.info->FindMember(memberName, isStatic))
            return member;
    }
    return nullptr;
}

}  // namespace Binding
