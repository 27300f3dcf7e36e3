/*
 * Turns the pointer's state into handler calls on scene objects, once a frame. The first running
 * EventSystem reads Input, raycasts once and gives each button the same position, movement and
 * front hit. Hover then reports exits and enters, and each button goes through Drag, Press or
 * Release, depending on whether it is held now and was held before. Press picks the targets, Drag
 * and Release use them, and Release clears them for the next press.
 */
#include "engine/ui/events/event_system.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/render/running.h"
#include "engine/runtime/engine_log.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/raycaster.h"

namespace Engine {

namespace {

// Hits on different canvases count as level within this distance. Such ties do not chain: 0,
// 0.0008 and 0.0016 tie as neighbours, but the first and last do not.
constexpr float kSameDistance = 1e-3f;

template <class Handler>
bool Handles(const Component* component) {
    return component->IsRunning() && dynamic_cast<const Handler*>(component);
}

GameObject* ParentOf(const GameObject& object) {
    const Transform* parent = object.Node().Parent();
    return parent ? &parent->Owner() : nullptr;
}

// The object itself or its nearest ancestor with such a handler.
template <class Handler>
GameObject* FindHandler(const Ref<GameObject>& hit) {
    GameObject* object = hit.Get();
    // A handler that is not running is passed over, and the search goes on to the parent.
    while (object && std::ranges::none_of(object->Components(), Handles<Handler>))
        object = ParentOf(*object);
    return object;
}

template <class Handler>
void Send(const Ref<GameObject>& object, void (Handler::*method)(const PointerEventData&),
          const PointerEventData& event) {
    if (!object)
        return;
    // Loops over a copy, as a handler may add or remove components of the object.
    for (Component* component : std::vector(object->Components())) {
        // Asked just before the call, so a component that an earlier handler has disabled is left
        // out.
        if (Handles<Handler>(component))
            Guarded([&] { (dynamic_cast<Handler*>(component)->*method)(event); });
    }
}

// Follows the order of drawing. Depths compare only within one raycaster, and in a tie the later canvas wins.
bool IsInFront(const RaycastResult& later, const RaycastResult& earlier) {
    const auto rank = [](const RaycastResult& hit) {
        const Camera* camera = hit.module->EventCamera();
        // An overlay has no camera and lies in front of what any camera shows, hence the infinite
        // depth.
        return std::tuple(camera ? camera->Depth : INFINITY, hit.sortingLayer, hit.sortingOrder);
    };
    if (rank(later) != rank(earlier))
        return rank(later) > rank(earlier);
    if (later.module != earlier.module)
        return later.distance <= earlier.distance + kSameDistance;
    // In one raycaster the greater depth wins, and at equal depth the nearer hit.
    return later.depth != earlier.depth ? later.depth > earlier.depth : later.distance < earlier.distance;
}

}  // namespace

EventSystem* EventSystem::Current() {
    const std::vector<EventSystem*>& systems = Running<EventSystem>();
    // The system enabled first acts; when it is disabled, the next one takes over.
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::RaycastAll(const PointerEventData& event, std::vector<RaycastResult>& results) const {
    results.clear();
    // By index: a custom process may start or stop raycasters.
    const std::vector<BaseRaycaster*>& raycasters = Running<BaseRaycaster>();
    // Guarded one by one, so a raycaster that throws does not keep the rest from being asked.
    for (std::size_t i = 0; i < raycasters.size(); ++i)
        Guarded([&] { raycasters[i]->Raycast(event, results); });
    std::erase_if(results, [](const RaycastResult& hit) { return !hit.gameObject || !hit.module; });

    // The order is not transitive across raycasters, which rules out the library's sort.
    for (auto hit = results.begin(); hit != results.end(); ++hit) {
        // An insertion sort: each hit moves before the first one that it beats. With A, C sorted
        // and B beating only C, the rotation gives A, B, C. The front hit ends up first, where
        // Update takes it.
        const auto behind =
            std::find_if(results.begin(), hit, [&](const auto& other) { return IsInFront(*hit, other); });
        std::rotate(behind, hit, hit + 1);
    }
}

void EventSystem::Describe(Fields& fields) {
    fields("pixelDragThreshold", PixelDragThreshold);
}

void EventSystem::OnEnable() {
    Input::Get();  // its step must be in the loop before the first report
    Running<EventSystem>().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Running<EventSystem>(), this);
}

void EventSystem::Update() {
    if (Current() != this)
        return;
    const Input& input = Input::Get();
    PointerEventData& pointer = mButtons.front().event;
    const bool wasPresent = std::exchange(mIsPresent, input.Position().has_value());
    // An absent pointer keeps its last position, so a button let go then still reports a sensible
    // place.
    const Vector2 position = input.Position().value_or(pointer.position);
    // A pointer that has just appeared has not moved: a finger lifted at (100, 100) and put down
    // at (500, 300) gives 0, not a jump.
    const Vector2 delta = wasPresent ? position - pointer.position : Vector2(0);

    pointer.position = position;
    mHits.clear();
    if (mIsPresent)
        RaycastAll(pointer, mHits);
    for (std::size_t i = 0; i < mButtons.size(); ++i) {
        PointerEventData& event = mButtons[i].event;
        event.button = static_cast<PointerButton>(i);
        event.position = position;
        event.delta = delta;
        event.pointerCurrentRaycast = mHits.empty() ? RaycastResult() : mHits.front();
        event.pointerEnter = event.pointerCurrentRaycast.gameObject;
    }

    // Before the buttons, so an object is entered before it is pressed.
    Hover(pointer);
    for (ButtonState& state : mButtons) {
        const bool wasHeld = std::exchange(state.held, input.IsHeld(state.event.button));
        // Needs the button held since an earlier frame, so a press never drags at once. It runs
        // before Release, so the last movement is reported before the drag ends.
        if (wasHeld)
            Drag(state);
        if (state.held && !wasHeld)
            Press(state);
        else if (!state.held && wasHeld)
            Release(state);
    }
}

void EventSystem::Hover(const PointerEventData& event) {
    // mHovered starts with the object hit, followed by its ancestors; the same first object means
    // nothing to report.
    if (mHovered.empty() ? !event.pointerEnter : mHovered.front() == event.pointerEnter)
        return;
    const std::vector<Ref<GameObject>> before = std::exchange(mHovered, {});
    for (GameObject* object = event.pointerEnter.Get(); object; object = ParentOf(*object))
        mHovered.emplace_back(object);

    // Moving from A to B within panel P changes the list from A, P to B, P: A is left, B is
    // entered, and P hears nothing.
    for (const Ref<GameObject>& object : before) {
        if (std::ranges::count(mHovered, object) == 0)
            Send(object, &IPointerExitHandler::OnPointerExit, event);
    }
    for (const Ref<GameObject>& object : mHovered) {
        if (std::ranges::count(before, object) == 0)
            Send(object, &IPointerEnterHandler::OnPointerEnter, event);
    }
}

void EventSystem::Press(ButtonState& state) {
    PointerEventData& event = state.event;
    event.pressPosition = event.position;
    event.pointerPressRaycast = event.pointerCurrentRaycast;
    event.eligibleForClick = true;
    state.clickTarget = FindHandler<IPointerClickHandler>(event.pointerEnter);
    GameObject* pressed = FindHandler<IPointerDownHandler>(event.pointerEnter);
    // Without a handler for the press itself, the click target stands in, so that Drag can still
    // tell whether the drag belongs to another object.
    event.pointerPress = pressed ? pressed : state.clickTarget;
    event.pointerDrag = FindHandler<IDragHandler>(event.pointerEnter);
    Send(event.pointerPress, &IPointerDownHandler::OnPointerDown, event);
}

void EventSystem::Drag(ButtonState& state) const {
    PointerEventData& event = state.event;
    if (!event.pointerDrag || event.delta == Vector2(0))
        return;
    if (!event.dragging) {
        // Measured from where the press began, not from the last frame: with a threshold of 5, (3,
        // 4) away starts the drag. Once it has started, coming back nearer does not stop it.
        if (glm::distance(event.position, event.pressPosition) < static_cast<float>(PixelDragThreshold))
            return;
        event.dragging = true;
        Send(event.pointerDrag, &IBeginDragHandler::OnBeginDrag, event);
        // As when a list scrolls under a finger that came down on one of its buttons.
        if (event.pointerPress != event.pointerDrag) {
            // The press ends here, and clearing pointerPress keeps Release from reporting it
            // again. An object that takes both the press and the drag keeps its click.
            Send(event.pointerPress, &IPointerUpHandler::OnPointerUp, event);
            event.pointerPress = nullptr;
            event.eligibleForClick = false;
        }
    }
    Send(event.pointerDrag, &IDragHandler::OnDrag, event);
}

void EventSystem::Release(ButtonState& state) {
    PointerEventData& event = state.event;
    Send(event.pointerPress, &IPointerUpHandler::OnPointerUp, event);
    // The pointer must still be over the same click target, though perhaps over another child of
    // it.
    if (event.eligibleForClick &&
        state.clickTarget.Get() == FindHandler<IPointerClickHandler>(event.pointerEnter))
        Send(state.clickTarget, &IPointerClickHandler::OnPointerClick, event);
    if (event.dragging)
        Send(event.pointerDrag, &IEndDragHandler::OnEndDrag, event);
    // A dragging flag left set would let the next press skip the threshold.
    event.dragging = event.eligibleForClick = false;
    event.pointerPress = event.pointerDrag = state.clickTarget = nullptr;
}

}  // namespace Engine
