/*
 * Registers the vectors, the quaternion, the colour and the rectangle as value types that scripts
 * can build, compare and print. BindGeometry hands the registry to one function for each family.
 * BindVector registers what the vectors share and returns its builder, so that the caller can add
 * to it; the quaternion shares just the axis properties, through BindAxes. Lambdas adapt glm's
 * calls to the argument order and ranges that scripts see, and operators go by Lua's metamethod
 * names.
 */
#include "binding/engine/engine_bindings.h"
#include "binding/registry.h"
#include "engine/scene/geometry.h"

namespace Binding {
namespace {

using Engine::Color;
using Engine::Quaternion;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// Serves both Normalized and the equality of vectors. The summaries for scripts spell the number
// out, so they have to change with it.
constexpr float kTiny = 1e-5f;
// Looked up by component number, so a type given to BindAxes has at most four components and its
// subscript 0 has to be x, for Quaternion too.
constexpr const char* kAxes[] = {"x", "y", "z", "w"};

template <class V>
void BindAxes(ClassBuilder<V>& builder) {
    // V::length() is the number of components, not the magnitude: Vector2 gets x and y alone. The
    // lambdas capture axis by value because they outlive the loop.
    for (int axis = 0; axis < V::length(); ++axis) {
        builder.Property(
            kAxes[axis], [axis](const V& v) { return v[axis]; },
            [axis](V& v, float value) { v[axis] = value; });
    }
}

template <class V>
V Normalized(V v) {
    const float length = glm::length(v);
    // (3, 4) has length 5 and becomes (0.6, 0.8). Without the comparison a zero vector would be
    // divided by 0 and come out as NaN.
    return length > kTiny ? v / length : V(0);
}

template <class V>
std::string Describe(V v) {
    // Walks by pointer from x to one past the last component, so these must be adjacent in memory,
    // as in glm's vectors. The precision applies to every element: (1, 2.5, 0) gives "(1.00, 2.50,
    // 0.00)".
    return fmt::format("({:.2f})", fmt::join(&v.x, &v.x + V::length(), ", "));
}

template <class V>
ClassBuilder<V> BindVector(Registry& registry, std::string_view name, std::string_view summary) {
    auto builder = registry.ValueType<V>(name);
    builder.Doc(summary);
    BindAxes(builder);
    // Two __mul entries let the number stand on either side. Equality by distance does not carry
    // over from pair to pair: on one axis 0 equals 0.000006 and that equals 0.000012, yet 0 does
    // not equal 0.000012.
    return builder.Constructor([] { return V(0); })
        .Doc("Without arguments, all axes 0.")
        .StaticReadOnly("zero", [] { return V(0); })
        .StaticReadOnly("one", [] { return V(1); })
        .ReadOnly("magnitude", [](const V& v) { return glm::length(v); })
        .ReadOnly("sqrMagnitude", [](const V& v) { return glm::dot(v, v); })
        .ReadOnly("normalized", &Normalized<V>)
        .Doc("Of length 1 in the same direction; zero for a vector shorter than 0.00001.")
        .StaticMethod("Distance", [](V a, V b) { return glm::distance(a, b); })
        .StaticMethod("Dot", [](V a, V b) { return glm::dot(a, b); })
        .StaticMethod("Scale", [](V a, V b) { return a * b; })
        .Doc("Axis by axis.")
        .StaticMethod("Lerp", [](V a, V b, float t) { return glm::mix(a, b, glm::clamp(t, 0.0f, 1.0f)); })
        .Doc("From a (0) to b (1); the fraction is clamped to that range.")
        .Operator("__add", [](V a, V b) { return a + b; })
        .Operator("__sub", [](V a, V b) { return a - b; })
        .Operator("__mul", [](V v, float factor) { return v * factor; })
        .Operator("__mul", [](float factor, V v) { return v * factor; })
        .Operator("__div", [](V v, float divisor) { return v / divisor; })
        .Operator("__unm", [](V v) { return -v; })
        .Operator("__eq", [](V a, V b) { return glm::distance(a, b) < kTiny; })
        .Doc("True when the two lie closer than 0.00001.")
        .Operator("__tostring", &Describe<V>)
        .Doc("Each axis with two decimals, such as \"(1.00, 2.00)\".");
}

void BindVectors(Registry& registry) {
    BindVector<Vector2>(
        registry, "Engine.Vector2",
        "A point or direction in two dimensions: screen and interface positions, sizes and pivots.")
        .Constructor([](float x, float y) { return Vector2(x, y); });
    // Defaults fills what is missing at the end: (1, 2) becomes (1, 2, 0). The constructor without
    // arguments comes from BindVector.
    BindVector<Vector3>(registry, "Engine.Vector3",
                        "A point or direction in the world, which is left-handed: x to the right, y up, z "
                        "into the screen. Also Euler angles, in degrees.")
        .Constructor([](float x, float y, float z) { return Vector3(x, y, z); })
        .Defaults(0)
        .Doc("Without arguments, all axes 0; z may be left out.")
        .Constant("right", Vector3(1, 0, 0))
        .Constant("up", Vector3(0, 1, 0))
        .Constant("forward", Vector3(0, 0, 1))
        .StaticMethod("Cross", [](Vector3 a, Vector3 b) { return glm::cross(a, b); });
    BindVector<Vector4>(
        registry, "Engine.Vector4",
        "Four numbers, such as a shader parameter or a sprite's borders (left, bottom, right, top).")
        .Constructor([](float x, float y, float z, float w) { return Vector4(x, y, z, w); });
}

void BindQuaternion(Registry& registry) {
    auto builder = registry.ValueType<Quaternion>("Engine.Quaternion");
    builder.Doc("A rotation. Build it from Euler angles rather than from its four numbers.");
    BindAxes(builder);
    // Quaternion's constructor takes w first, hence the reordering: (0, 0, 0, 1) from a script is
    // no rotation. Equality tries a == b first because the dot product test is meant for unit
    // length; four zeros would otherwise differ from themselves. Between unit quaternions the
    // tolerance comes to an angle of about 0.16 degrees. Printing goes through a Vector4 to fix
    // the order x, y, z, w for Describe.
    builder.Constructor([](float x, float y, float z, float w) { return Quaternion(w, x, y, z); })
        .Doc("x, y, z, then w, as they are: the result is not normalized.")
        .Constant("identity", Engine::kNoRotation)
        .ReadOnly("eulerAngles", &Engine::ToEuler)
        .Doc("In degrees, each from 0 to less than 360.")
        .StaticMethod("Euler", &Engine::FromEuler)
        .StaticMethod("Euler",
                      [](float x, float y, float z) {
                          return Engine::FromEuler({x, y, z});
                      })
        .Doc("The rotation of these angles in degrees: about z first, then x, then y.")
        .StaticMethod("Inverse", [](Quaternion q) { return glm::inverse(q); })
        .StaticMethod("Slerp", [](Quaternion a, Quaternion b,
                                  float t) { return glm::slerp(a, b, glm::clamp(t, 0.0f, 1.0f)); })
        .Doc("From a (0) to b (1) along the sphere; the fraction is clamped to that range.")
        .Operator("__mul", [](Quaternion a, Quaternion b) { return a * b; })
        .Operator("__mul", [](Quaternion q, Vector3 v) { return q * v; })
        .Doc("a * b turns by b, then by a; q * v turns the vector.")
        .Operator("__eq", [](Quaternion a, Quaternion b) { return a == b || glm::dot(a, b) > 1 - 1e-6f; })
        .Doc("True for the same rotation, within 0.000001 of the dot product.")
        .Operator("__tostring", [](Quaternion q) { return Describe(Vector4(q.x, q.y, q.z, q.w)); });
}

void BindColor(Registry& registry) {
    // Defaults(1) fills the last argument alone: (1, 0.5, 0) is opaque, while fewer than three
    // channels match no constructor here.
    registry.ValueType<Color>("Engine.Color")
        .Doc("A colour of four channels from 0 to 1; alpha is not premultiplied.")
        .Constructor([](float r, float g, float b, float a) {
            return Color{r, g, b, a};
        })
        .Defaults(1)
        .Doc("Alpha may be left out: 1. Channels are kept as given, also outside 0 to 1.")
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .Constant("white", Color{1, 1, 1, 1})
        .Constant("black", Color{0, 0, 0, 1})
        .Constant("clear", Color{0, 0, 0, 0})
        .StaticMethod("Parse", &Engine::ParseColor)
        .Doc("From \"#RGB\", \"#RGBA\", \"#RRGGBB\" or \"#RRGGBBAA\" in hexadecimal; nil for any other text.")
        .Operator("__mul", [](Color a, Color b) { return a * b; })
        .Doc("Channel by channel.")
        .Operator("__eq", [](Color a, Color b) { return a == b; })
        .Doc("Exact, channel by channel: unlike vectors, with no tolerance.")
        .Operator("__tostring", [](Color c) { return "RGBA" + Describe(Vector4(c.r, c.g, c.b, c.a)); })
        .Doc("Such as \"RGBA(1.00, 0.50, 0.00, 1.00)\".");
}

void BindRect(Registry& registry) {
    // With the upper edges left out, rectangles side by side share no point: one from 0 to 10 does
    // not contain x = 10, its neighbour that starts at 10 does.
    registry.ValueType<Rect>("Engine.Rect")
        .Doc("A rectangle: (x, y) is its corner with the smallest coordinates, then its width and height.")
        .Constructor([](float x, float y, float width, float height) {
            return Rect{x, y, width, height};
        })
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .ReadOnly("min", &Rect::Min)
        .ReadOnly("max", &Rect::Max)
        .ReadOnly("size", &Rect::Size)
        .ReadOnly("center", &Rect::Center)
        .Method("Contains", &Rect::Contains)
        .Doc("Whether the point lies inside: the lower edges count, the upper ones not.")
        .Operator("__eq", [](Rect a, Rect b) { return a == b; });
}

}  // namespace

void BindGeometry(Registry& registry) {
    BindVectors(registry);
    BindQuaternion(registry);
    BindColor(registry);
    BindRect(registry);
}

}  // namespace Binding
