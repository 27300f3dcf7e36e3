/*
 * Makes an outline by repeating the graphic's triangles at small offsets in another colour.
 * RecalOffsetPosList turns width and quality into a cached list of offsets, and ModifyMesh emits
 * one copy of the mesh for each, followed by the original. The colour is read at each mesh build,
 * whereas the offsets change only when the list is recalculated.
 */
#include "launcher_ui/effects/outline_ex.h"

#include <array>
#include <cmath>

#include "core/base/log.h"
#include "engine/assets/material.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "support/error.h"
#include "support/text.h"

namespace Game {

void OutlineEx::ChangeOutlineColor(Engine::Color color) {
    OutlineColor = color;
    SetVerticesDirty();
}

void OutlineEx::ChangeOutlineColor(Engine::Color color, float width) {
    // The exchange stores the new width and yields the old one, so the offsets are rebuilt only on
    // a real change. The call below marks the mesh dirty in either case.
    if (std::exchange(OutlineWidth, width) != width)
        RecalOffsetPosList();
    ChangeOutlineColor(color);
}

void OutlineEx::OnEnable() {
    Super::OnEnable();
    // An outlining material would outline each copy again.
    auto* graphic = Owner().GetComponent<Engine::Graphic>();
    if (graphic && graphic->Material && Support::Contains(graphic->Material->Name(), "Outline"))
        graphic->Material = nullptr;
    RecalOffsetPosList();
}

void OutlineEx::RecalOffsetPosList() {
    // For each quality, the offsets of its first ring and the number of rings.
    static constexpr std::array<std::pair<int, int>, 4> kRings{{{8, 1}, {12, 1}, {8, 2}, {12, 2}}};

    mOffsetPosList.clear();
    // An unknown quality leaves the list empty, and ModifyMesh then outputs just the original
    // triangles.
    if (static_cast<std::size_t>(Quality) >= kRings.size())
        return;
    auto [samples, rings] = kRings[static_cast<std::size_t>(Quality)];
    // Each further ring has two more offsets: High_X18 is 8 + 10 and VeryHigh_X26 is 12 + 14.
    // Radii grow evenly up to the width plus 0.2, so width 1 with two rings gives 0.6 and 1.2.
    for (int ring = 1; ring <= rings; ++ring, samples += 2) {
        const float radius = (OutlineWidth + 0.2f) / static_cast<float>(rings) * static_cast<float>(ring);
        const float step = glm::two_pi<float>() / static_cast<float>(samples);
        for (int i = 0; i < samples; ++i) {
            // The first ring is turned by half a step. With 8 samples the step is 45 degrees and
            // the first offset lies at 22.5.
            const float angle = step * (static_cast<float>(i) + (ring == 1 ? 0.5f : 0));
            mOffsetPosList.push_back(radius * Engine::Vector2(std::cos(angle), std::sin(angle)));
        }
    }
}

// A failed reservation is only logged; the vector then grows as vertices are added.
void OutlineEx::Reserve(Engine::Triangles& vertices, std::size_t size) const {
    try {
        vertices.reserve(size);
    } catch (const std::exception& error) {
        const auto* text = Owner().GetComponent<Engine::Text>();
        Log::Error("内存分配出错了[{}][{}][{}] {} {}", vertices.capacity(), size, text ? text->GetText() : "",
                   error.what(), Support::StackTraceOf(error));
    }
}

void OutlineEx::ModifyMesh(Engine::VertexHelper& mesh) {
    if (!IsRunning() || mesh.Vertices.empty())
        return;
    const Engine::Color32 color = Engine::Color32::From(OutlineColor);
    Engine::Triangles outlined;
    // One copy per offset plus the original: 6 vertices at 8 offsets need 54.
    Reserve(outlined, mesh.Vertices.size() * (mOffsetPosList.size() + 1));
    for (const Engine::Vector2 offset : mOffsetPosList) {
        for (Engine::UIVertex vertex : mesh.Vertices) {
            vertex.position += Engine::Vector3(offset, 0);
            vertex.color = {color.r, color.g, color.b, vertex.color.a};
            outlined.push_back(vertex);
        }
    }
    // Triangles later in the list are drawn over earlier ones, so the original has to come last.
    outlined.insert(outlined.end(), mesh.Vertices.begin(), mesh.Vertices.end());
    mesh.Vertices = std::move(outlined);
}

void OutlineEx::Describe(Engine::Fields& fields) {
    fields("OutlineColor", OutlineColor);
    fields("OutlineWidth", OutlineWidth);
    fields.Choice("m_quality", Quality, {"Low_X8", "Normal_X12", "High_X18", "VeryHigh_X26"});
}

}  // namespace Game
