#pragma once

#include <functional>
#include <string>

#include "engine/scene/object.h"

namespace Engine {

// How a component gets an asset that its template only names. Whoever owns the assets installs it, and it
// stays for the rest of the process. It answers with what is loaded already, or with none.
using KeyedLookup = std::function<Ref<Object>(const std::string& key)>;

// None without a key or a lookup, and when the answer is no T. The lookup is copied: it may replace itself.
template <class T>
Ref<T> LookUpKey(const KeyedLookup& lookup, const std::string& key) {
    return lookup && !key.empty() ? Cast<T>(KeyedLookup(lookup)(key)) : nullptr;
}

}  // namespace Engine
