/*
 * Reads or writes described members as JSON, depending on which of mSource and mTarget is set.
 * Member and Element step into a child value with a new Fields, and the Value overloads handle
 * what they find there. Loading checks the kind before it stores a scalar; saving skips these
 * checks, since mSource is null then.
 */
#include "engine/scene/fields.h"

#include <algorithm>
#include <limits>

#include "support/error.h"
#include "support/json.h"

namespace Engine {
namespace {

void Expect(bool holds, std::string_view kind) {
    if (!holds)
        throw Support::FormatError("expected {}", kind);
}

}  // namespace

void Fields::Member(const char* name, const std::function<void(Fields&)>& visit) {
    // Noted even if the JSON lacks the member. Only a view is kept, so the name must outlive this
    // object, as a literal does.
    mNames.emplace_back(name);
    if (mTarget) {
        Fields inner(&(*mTarget)[name], mLinks);
        visit(inner);
        return;
    }
    Expect(mSource->is_object(), "an object");
    if (const Support::Json* member = Support::FindMember(*mSource, name)) {
        try {
            Fields inner(*member, mLinks);
            visit(inner);
        } catch (const Support::FormatError& error) {
            // Each level puts its name in front, so a bad value deep inside reads: "stats":
            // "speed": expected a number.
            throw Support::FormatError("\"{}\": {}", name, error.what());
        }
    }
}

// Lets one loop serve both ways: saving starts an empty array and returns the size held, while
// loading returns the array's length, to which a vector is then resized.
std::size_t Fields::Count(std::size_t held) const {
    if (mTarget) {
        *mTarget = Support::Json::array();
        return held;
    }
    Expect(mSource->is_array(), "an array");
    return mSource->size();
}

// When saving, an index one past the end grows the array, which may move its elements, so finish
// with one element before asking for the next.
Fields Fields::Element(std::size_t index) const {
    return mTarget ? Fields(&(*mTarget)[index], mLinks) : Fields((*mSource)[index], mLinks);
}

void Fields::Index(int& index, std::initializer_list<std::string_view> names) {
    if (mTarget) {
        *mTarget = index;
        return;
    }
    int chosen = 0;
    // An unknown name gives names.size(), which the range check refuses: with two names, the
    // second gives 1 and a stranger gives 2.
    if (mSource->is_string())
        chosen = static_cast<int>(std::ranges::find(names, mSource->get<std::string>()) - names.begin());
    else
        Value(chosen);
    if (chosen < 0 || chosen >= static_cast<int>(names.size()))
        throw Support::FormatError("expected one of {}", fmt::join(names, ", "));
    index = chosen;
}

void Fields::Numbers(std::initializer_list<float*> numbers) {
    // The length must match exactly when loading: an array of three numbers is no colour, which
    // needs four.
    if (Count(numbers.size()) != numbers.size())
        throw Support::FormatError("expected {} numbers", numbers.size());
    for (std::size_t i = 0; float* number : numbers)
        Element(i++).Value(*number);
}

void Fields::Link(Ref<Object>& object, const TypeInfo& type) {
    if (mTarget)
        mLinks.Save(object, *mTarget);
    else
        object = mSource->is_null() ? nullptr : mLinks.Load(*mSource, type);
}

void Fields::Value(bool& value) {
    Scalar(value, mTarget || mSource->is_boolean(), "true or false");
}

void Fields::Value(int& value) {
    // A double holds the limits of int exactly, so 3000000000 is refused here instead of being cut
    // down by get<int>.
    const auto fits = [](double number) {
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    };
    Scalar(value, mTarget || (mSource->is_number_integer() && fits(mSource->get<double>())),
           "a whole number");
}

void Fields::Value(float& value) {
    Scalar(value, mTarget || mSource->is_number(), "a number");
}

void Fields::Value(std::string& value) {
    Scalar(value, mTarget || mSource->is_string(), "a text");
}

void Fields::Value(Color& value) {
    if (mTarget || !mSource->is_string()) {
        Numbers({&value.r, &value.g, &value.b, &value.a});
        return;
    }
    const std::optional<Color> color = ParseColor(mSource->get<std::string>());
    Expect(color.has_value(), "a colour such as #RRGGBB");
    value = *color;
}

template <class T>
void Fields::Scalar(T& value, bool valid, std::string_view kind) {
    Expect(valid, kind);
    if (mTarget)
        *mTarget = value;
    else
        value = mSource->get<T>();
}

}  // namespace Engine
