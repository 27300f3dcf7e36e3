#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/event.h"

namespace Engine {

// In the order in which they run, with the runtime's own steps.
enum class Phase {
    Input,        // the window, the host's messages, finished requests
    FixedUpdate,  // once for each fixed step that is due: kFixedUpdateStep
    Update,       // kUpdateStep, then timers and routines
    LateUpdate,   // kLateUpdateStep
    Render,       // kCanvasGeometryStep, drawing
    EndOfFrame,   // routines that wait for it; destructions and scene loads follow
};

inline constexpr std::string_view kFixedUpdateStep = "BehaviourFixedUpdate";
inline constexpr std::string_view kUpdateStep = "BehaviourUpdate";
inline constexpr std::string_view kLateUpdateStep = "BehaviourLateUpdate";
inline constexpr std::string_view kCanvasGeometryStep = "CanvasGeometry";

// The named steps of a frame. Steps may be added and removed at any time, also by a step; one added to the
// running phase first runs the next time. Adding a name again replaces the step of that name. An exception
// from a step is logged.
class FrameLoop {
public:
    enum class Side { Before, After };

    void Add(Phase phase, std::string_view name, Support::Action action);
    // False, and nothing is added, when the phase has no step `neighbour`.
    bool Insert(Phase phase, std::string_view name, Support::Action action, Side side,
                std::string_view neighbour);
    void Remove(Phase phase, std::string_view name);

    std::vector<std::string> StepNames(Phase phase) const;
    void Run(Phase phase);

private:
    struct Step {
        std::string name;
        Support::Action action;
        bool removed = false;
    };
    using Steps = std::vector<std::shared_ptr<Step>>;

    Steps& Edit(Phase phase);

    // Replaced whole, so that a running phase keeps its own list.
    std::array<std::shared_ptr<Steps>, static_cast<int>(Phase::EndOfFrame) + 1> mPhases;
};

}  // namespace Engine
