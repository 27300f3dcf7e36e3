#pragma once

#include <array>
#include <deque>
#include <optional>

#include "engine/scene/geometry.h"

namespace Engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };  // a finger counts as Left
inline constexpr int kPointerButtonCount = 3;

// The state of the one pointer, which stays the same for a whole frame. Positions are in pixels from the
// lower left corner of the screen.
//
// Reports wait in a queue, and a frame takes them only up to the first press or release: however late the
// frames come, every press and every release is seen by one of them, at its own position.
class Input {
public:
    static Input& Get();
    Input();

    // None while there is no pointer on the screen.
    const std::optional<Vector2>& Position() const { return mPosition; }
    bool IsHeld(PointerButton button) const { return mHeld[static_cast<int>(button)]; }
    int TouchCount() const { return IsHeld(PointerButton::Left) ? 1 : 0; }
    // In the one frame after the back key, Escape on a desktop, was let go.
    bool WasBackKeyReleased() const { return mBackKeyReleased; }

    // For the window, and for whatever stands in for a player.
    void ReportMove(Vector2 position);
    void ReportButton(Vector2 position, bool held, PointerButton button = PointerButton::Left);
    void ReportLeave();
    void ReportBackKey() { mBackKeyReported = true; }
    // A finger that touches in the next frame, lifts in the one after and is gone in the third.
    void Tap(Vector2 position);
    bool HasPendingReports() const { return !mReports.empty(); }

    // The step of Phase::Input that takes the reports.
    static constexpr std::string_view kStep = "Pointer";

private:
    struct Report {
        std::optional<Vector2> position;
        std::optional<PointerButton> button;
        bool held = false;
    };

    void TakeReports();

    std::deque<Report> mReports;
    std::optional<Vector2> mPosition;
    std::array<bool, kPointerButtonCount> mHeld{};
    bool mBackKeyReported = false;
    bool mBackKeyReleased = false;
};

}  // namespace Engine
