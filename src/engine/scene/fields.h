#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene/geometry.h"
#include "engine/scene/object.h"
#include "support/json_fwd.h"

namespace Engine {

// What Component::Describe talks to. One list of names serves to read a component from JSON and to copy
// it. A member that the JSON leaves out keeps its value; one of the wrong kind is a FormatError.
//
//   bool, int, float, std::string, enums   as they are; enums as numbers, or by name with Choice
//   vectors, Quaternion, Rect, Color       arrays of numbers; a colour also as "#RRGGBB" or "#RRGGBBAA"
//   Ref<T>                                 "#a/b" for a node of the same tree, from its root; else an asset's
//   name std::vector<T>                         an array a struct with Describe(Fields&)        an object
class Fields {
public:
    // How references are turned into JSON and back.
    class Links {
    public:
        virtual ~Links() = default;
        virtual void Save(const Ref<Object>& object, Support::Json& value) = 0;
        virtual Ref<Object> Load(const Support::Json& value, const TypeInfo& wanted) = 0;
    };

    Fields(const Support::Json& source, Links& links) : mSource(&source), mLinks(links) {}
    Fields(Support::Json* target, Links& links) : mTarget(target), mLinks(links) {}

    // Whether members are being set, rather than looked at.
    bool IsLoading() const { return mSource != nullptr; }

    template <class T>
    void operator()(const char* name, T& value) {
        Member(name, [&](Fields& inner) { inner.Value(value); });
    }

    // An enum whose values count up from 0, by these names.
    template <class Enum>
    void Choice(const char* name, Enum& value, std::initializer_list<std::string_view> names) {
        int index = static_cast<int>(value);
        Member(name, [&](Fields& inner) { inner.Index(index, names); });
        value = static_cast<Enum>(index);
    }

    // The names that were asked for so far.
    const std::vector<std::string_view>& Names() const { return mNames; }

private:
    void Member(const char* name, const std::function<void(Fields&)>& visit);
    std::size_t Count(std::size_t held) const;
    Fields Element(std::size_t index) const;
    void Index(int& index, std::initializer_list<std::string_view> names);
    void Numbers(std::initializer_list<float*> numbers);
    void Link(Ref<Object>& object, const TypeInfo& type);
    template <class T>
    void Scalar(T& value, bool valid, std::string_view kind);

    void Value(bool& value);
    void Value(int& value);
    void Value(float& value);
    void Value(std::string& value);
    void Value(Color& value);
    void Value(Vector2& v) { Numbers({&v.x, &v.y}); }
    void Value(Vector3& v) { Numbers({&v.x, &v.y, &v.z}); }
    void Value(Vector4& v) { Numbers({&v.x, &v.y, &v.z, &v.w}); }
    void Value(Quaternion& q) { Numbers({&q.x, &q.y, &q.z, &q.w}); }
    void Value(Rect& r) { Numbers({&r.x, &r.y, &r.width, &r.height}); }

    template <class T>
    void Value(Ref<T>& value) {
        Ref<Object> object = value;
        Link(object, T::StaticType());
        value = Cast<T>(object);
    }

    template <class T>
    void Value(std::vector<T>& values) {
        values.resize(Count(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            Element(i).Value(values[i]);
    }

    template <class T>
    void Value(T& value) {
        if constexpr (std::is_enum_v<T>) {
            int number = static_cast<int>(value);
            Value(number);
            value = static_cast<T>(number);
        } else {
            value.Describe(*this);
        }
    }

    const Support::Json* mSource = nullptr;
    Support::Json* mTarget = nullptr;
    Links& mLinks;
    std::vector<std::string_view> mNames;
};

}  // namespace Engine
