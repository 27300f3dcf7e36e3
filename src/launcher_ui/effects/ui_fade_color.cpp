/*
 * Recolours a mesh along a straight axis. ModifyMesh fits an Axis to the vertices, FindCuts finds
 * where the inner stops cross each triangle, and AddCutTriangle splits the crossed ones into
 * pieces that AddPiece turns back into triangles. ColorAt then colours every vertex by its value
 * on the axis. Colour is interpolated linearly inside a triangle, so without vertices on the stop
 * lines a stop in the middle of a triangle would be lost.
 */
#include "launcher_ui/effects/ui_fade_color.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/scene/fields.h"

namespace Game {

namespace {

using Engine::Triangles;
using Engine::UIVertex;
using FadeInfo = UIFadeColor::FadeInfo;
using Point = glm::dvec2;
using Triangle = std::span<const UIVertex, 3>;

// A stop line that misses a corner by less than this, in interface units, goes through it.
constexpr double kSlack = 1e-3;
// Lies past the axis's end value of 1, so the closing cut in AddCutTriangle collects all corners
// that are left.
constexpr double kBeyondTheEnd = 1.1;

Point PointOf(const UIVertex& vertex) {
    return Point(vertex.position);
}

double Cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}

// The line along which the colour changes, just long enough to span the geometry.
class Axis {
public:
    // The length is twice the farthest projection from the centre of the bounding box. At 0
    // degrees, geometry from x = 0 to 100 has its centre at 50 and a length of 100, so x = 25 has
    // the value 0.25. At 45 degrees a square of side 100 gives about 141.
    Axis(const Triangles& vertices, int degrees) {
        const double angle = glm::radians(static_cast<double>(degrees % 360));
        mDirection = {std::cos(angle), std::sin(angle)};
        Point min(INFINITY), max(-INFINITY);
        for (const UIVertex& vertex : vertices) {
            min = glm::min(min, PointOf(vertex));
            max = glm::max(max, PointOf(vertex));
        }
        const Point centre = (min + max) / 2.0;
        for (const UIVertex& vertex : vertices)
            mLength = std::max(mLength, 2 * std::abs(glm::dot(mDirection, PointOf(vertex) - centre)));
        mStart = centre - mDirection * mLength / 2.0;
    }

    // 0 at the start and 1 at the end.
    double ValueAt(Point point) const {
        // Geometry with no extent along the axis has the value 0 everywhere, which also avoids a
        // division by zero.
        return mLength > 0 ? glm::dot(mDirection, point - mStart) / mLength : 0;
    }

    // Where the edge from `a` to `b` has that value. The slack is measured across the stop line, so that
    // both edges of a corner agree on whether the line goes through it.
    std::optional<Point> Crossing(Point a, Point b, double value) const {
        // Signed distances from the stop line in interface units. With `a` 10 before the line and
        // `b` 30 after it, the mix factor is -10 / (-10 - 30) = 0.25. Equal signs mean that the
        // edge does not reach the line.
        const double beyondA = (ValueAt(a) - value) * mLength, beyondB = (ValueAt(b) - value) * mLength;
        if (std::abs(beyondA) <= kSlack && std::abs(beyondB) <= kSlack)
            return std::nullopt;  // along the line: the other edges give its ends
        if (std::abs(beyondA) <= kSlack)
            return a;
        if (std::abs(beyondB) <= kSlack)
            return b;
        return beyondA * beyondB < 0 ? std::optional(glm::mix(a, b, beyondA / (beyondA - beyondB)))
                                     : std::nullopt;
    }

private:
    Point mDirection{}, mStart{};
    double mLength = 0;
};

// Where one stop line crosses one triangle.
struct CutLineData {
    double distance;
    std::vector<Point> points;
};

std::vector<CutLineData> FindCuts(Triangle triangle, const Axis& axis, std::span<const FadeInfo> innerStops) {
    std::vector<CutLineData> cuts;
    for (const FadeInfo& stop : innerStops) {
        CutLineData cut{stop.normalized_dist, {}};
        // A line through a corner is reported by two edges. Crossing then returns the corner
        // itself unchanged, so the exact comparison below is enough to drop the duplicate.
        for (const auto& [from, to] : {std::pair{0, 1}, {0, 2}, {1, 2}}) {
            const auto point = axis.Crossing(PointOf(triangle[from]), PointOf(triangle[to]),
                                             std::clamp(cut.distance, 0.0, 1.0));
            if (point && std::ranges::count(cut.points, *point) == 0)
                cut.points.push_back(*point);
        }
        // Stops that miss the triangle leave no cut, and a triangle without cuts is copied
        // unchanged.
        if (!cut.points.empty())
            cuts.push_back(std::move(cut));
    }
    return cuts;
}

// A new vertex that continues the triangle's mapping of the texture.
UIVertex VertexAt(Point point, Triangle source) {
    // The texture position is weighted by ratios of areas. For corners (0,0), (10,0) and (0,10),
    // the point (5,0) gives 50 / 100, half of the way to the second corner's uv. A triangle
    // without area uses the first corner's uv. Colour is not set here, since ModifyMesh assigns it
    // afterwards.
    const Point origin = PointOf(source[0]);
    const Point first = PointOf(source[1]) - origin, second = PointOf(source[2]) - origin;
    Point uv(source[0].uv0);
    if (const double area = Cross(first, second); area != 0) {
        uv += Cross(point - origin, second) / area * Point(source[1].uv0 - source[0].uv0) +
              Cross(first, point - origin) / area * Point(source[2].uv0 - source[0].uv0);
    }
    return {.position = Engine::Vector3(point, 0), .uv0 = Engine::Vector2(uv)};
}

// A convex piece, as a clockwise fan about its centre.
void AddPiece(Triangles& output, std::vector<Point> points, Triangle source) {
    Point centre(0);
    for (const Point point : points)
        centre += point / static_cast<double>(points.size());
    // The angle is negated so that ascending order runs clockwise, and is brought into the range
    // from 0 to a full turn. NaN becomes 0 because the sort needs keys that can be ordered.
    std::ranges::sort(points, {}, [centre](Point point) {
        const double angle = -std::atan2(point.y - centre.y, point.x - centre.x);
        return std::isnan(angle) ? 0 : angle < 0 ? angle + glm::two_pi<double>() : angle;
    });
    // Gives one triangle per point, the last joining back to the first. A piece of one or two
    // points yields only triangles without area.
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (const Point point : {centre, points[i], points[(i + 1) % points.size()]})
            output.push_back(VertexAt(point, source));
    }
}

// Walks the cuts in ascending order. Each piece consists of the corners before the cut, the cut's
// own points and those of the previous cut. With corners at 0, 0 and 1 and a cut at 0.5, the first
// piece has two corners and two cut points, and the last has one corner and the same two points.
void AddCutTriangle(Triangles& output, Triangle triangle, const Axis& axis, std::vector<CutLineData> cuts) {
    cuts.push_back({kBeyondTheEnd, {}});
    std::vector<Point> corners{PointOf(triangle[0]), PointOf(triangle[1]), PointOf(triangle[2])};
    // Refers to points owned by an element of `cuts`, which must therefore not change during the
    // loop.
    std::span<const Point> previous;
    for (const CutLineData& cut : cuts) {
        // The predicate moves corners not yet reached to the front. The returned tail holds those
        // before the cut, which go into this piece and leave `corners`.
        const auto passed =
            std::ranges::partition(corners, [&](Point p) { return !(axis.ValueAt(p) < cut.distance); });
        std::vector<Point> piece(passed.begin(), passed.end());
        corners.erase(passed.begin(), passed.end());
        piece.insert(piece.end(), cut.points.begin(), cut.points.end());
        piece.insert(piece.end(), previous.begin(), previous.end());
        AddPiece(output, std::move(piece), triangle);
        previous = cut.points;
    }
}

// Finds the nearest stop on either side. With stops at 0, 0.5 and 1, the value 0.75 lies between
// the last two and mixes them by half. On a stop, or outside the range of the stops, both sides
// meet in one distance, the span is 0 and the lower colour is used as it is.
Engine::Color32 ColorAt(float value, std::span<const FadeInfo> stops) {
    const FadeInfo *lower = &stops.front(), *upper = &stops.back();
    for (const FadeInfo& stop : stops) {
        if (stop.normalized_dist <= value && stop.normalized_dist > lower->normalized_dist)
            lower = &stop;
        if (stop.normalized_dist >= value && stop.normalized_dist < upper->normalized_dist)
            upper = &stop;
    }
    const float span = upper->normalized_dist - lower->normalized_dist;
    return Engine::Color32::Lerp(lower->color, upper->color,
                                 span > 0 ? (value - lower->normalized_dist) / span : 0);
}

}  // namespace

void UIFadeColor::SetFadeInfoList(int angle, std::vector<FadeInfo> stops) {
    mAngle = angle;
    mFadeInfoList = std::move(stops);
    SetVerticesDirty();
}

void UIFadeColor::ModifyMesh(Engine::VertexHelper& mesh) {
    if (!IsRunning() || mFadeInfoList.size() < 2)
        return;
    const Axis axis(mesh.Vertices, mAngle);
    // The outermost stops need no cut. The size check above keeps the subtraction from wrapping,
    // and with exactly two stops this is empty.
    const auto innerStops = std::span(mFadeInfoList).subspan(1, mFadeInfoList.size() - 2);

    Triangles output;
    // The size of the previous result serves as the estimate for this one.
    output.reserve(mLastStreamVertexCount);
    for (std::size_t i = 0; i + 3 <= mesh.Vertices.size(); i += 3) {
        const Triangle triangle(&mesh.Vertices[i], 3);
        if (auto cuts = FindCuts(triangle, axis, innerStops); cuts.empty())
            output.insert(output.end(), triangle.begin(), triangle.end());
        else
            AddCutTriangle(output, triangle, axis, std::move(cuts));
    }
    mLastStreamVertexCount = output.size();

    // Runs after the cutting so that the new vertices get a colour too.
    for (UIVertex& vertex : output)
        vertex.color = ColorAt(static_cast<float>(axis.ValueAt(PointOf(vertex))), mFadeInfoList);
    mesh.Vertices = std::move(output);
}

void UIFadeColor::FadeInfo::Describe(Engine::Fields& fields) {
    // The field is visited as a real-valued colour and converted back, so a value that the visitor
    // writes ends up in `color`.
    Engine::Color asReals = color.ToColor();
    fields("color", asReals);
    color = Engine::Color32::From(asReals);
    fields("normalized_dist", normalized_dist);
}

void UIFadeColor::Describe(Engine::Fields& fields) {
    fields("m_angle", mAngle);
    fields("m_fade_info_list", mFadeInfoList);
}

}  // namespace Game
