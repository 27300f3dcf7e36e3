/*
 * Queues pointer reports and turns them into the state that a frame reads. The step added by the
 * constructor takes them in the Input phase.
 */
#include "engine/platform/input.h"

#include "engine/runtime/runtime.h"

namespace Engine {

Input& Input::Get() {
    return Runtime::Get().Service<Input>();
}

Input::Input() {
    Runtime::Get().Loop.Add(Phase::Input, kStep, [this] { TakeReports(); });
}

void Input::ReportMove(Vector2 position) {
    mReports.push_back({position});
}

void Input::ReportButton(Vector2 position, bool held, PointerButton button) {
    mReports.push_back({position, button, held});
}

void Input::ReportLeave() {
    // An empty report has no position, so taking it clears mPosition.
    mReports.emplace_back();
}

void Input::Tap(Vector2 position) {
    ReportButton(position, true);
    ReportButton(position, false);
    ReportLeave();
}

void Input::TakeReports() {
    mBackKeyReleased = std::exchange(mBackKeyReported, false);
    while (!mReports.empty()) {
        const Report report = mReports.front();
        mReports.pop_front();
        mPosition = report.position;
        if (report.button) {
            mHeld[static_cast<int>(*report.button)] = report.held;
            // With a move, a press and a release queued, this frame takes the first two and the
            // next frame the release.
            return;
        }
    }
}

}  // namespace Engine
