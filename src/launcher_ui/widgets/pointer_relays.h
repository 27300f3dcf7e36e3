#pragma once

// Components that only catch the pointer, or pass its events on to scripts.

#include "engine/ui/action_event.h"
#include "engine/ui/events/pointer_event.h"
#include "engine/ui/image.h"

namespace Game {

class UIDragBehaviour final : public Engine::Component,
                              public Engine::IBeginDragHandler,
                              public Engine::IDragHandler,
                              public Engine::IEndDragHandler {
    ENGINE_OBJECT(UIDragBehaviour, Engine::Component);

    using Callback = std::function<void(const Engine::PointerEventData& event)>;

    Callback onBeginDrag, onDrag, onEndDrag;

    void OnBeginDrag(const Engine::PointerEventData& event) override { Call(onBeginDrag, event); }
    void OnDrag(const Engine::PointerEventData& event) override { Call(onDrag, event); }
    void OnEndDrag(const Engine::PointerEventData& event) override { Call(onEndDrag, event); }

private:
    // Takes a copy: a callback may replace itself.
    static void Call(Callback callback, const Engine::PointerEventData& event) {
        if (callback)
            callback(event);
    }
};

class OnTabbedEndDragEvent final : public Engine::ActionEvent {};

// Hears the end of a drag only beside a component that takes the drag itself.
class PageTabbedController final : public Engine::Component,
                                   public Engine::IEndDragHandler,
                                   public Engine::IPointerDownHandler,
                                   public Engine::IPointerUpHandler {
    ENGINE_OBJECT(PageTabbedController, Engine::Component);

    std::shared_ptr<OnTabbedEndDragEvent> onEndDragEvent = std::make_shared<OnTabbedEndDragEvent>();
    std::shared_ptr<OnTabbedEndDragEvent> onDownEvent = std::make_shared<OnTabbedEndDragEvent>();
    std::shared_ptr<OnTabbedEndDragEvent> onUpEvent = std::make_shared<OnTabbedEndDragEvent>();

    void OnEndDrag(const Engine::PointerEventData&) override { Raise(onEndDragEvent); }
    void OnPointerDown(const Engine::PointerEventData&) override { Raise(onDownEvent); }
    void OnPointerUp(const Engine::PointerEventData&) override { Raise(onUpEvent); }
};

// These two draw nothing, but the pointer hits their rectangles.
class UIEventGraphic final : public Engine::Graphic {
    ENGINE_OBJECT(UIEventGraphic, Engine::Graphic);

protected:
    void OnPopulateMesh(Engine::VertexHelper&) override {}
};

class DummyImage final : public Engine::Image {
    ENGINE_OBJECT(DummyImage, Engine::Image);

protected:
    void OnPopulateMesh(Engine::VertexHelper&) override {}
};

}  // namespace Game
