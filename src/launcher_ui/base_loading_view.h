#pragma once

#include <memory>
#include <optional>

#include "launcher_ui/comp_node.h"

namespace Engine {
class Text;
}

namespace Game {

class GameContext;

enum class LoadingStatus { None = 0, Loading = 1, Finish = 2 };

// A launcher view that is built from a template at run time. The context that was current when it was made
// owns it, through a shared_ptr. Main thread only.
class BaseLoadingView : public std::enable_shared_from_this<BaseLoadingView> {
public:
    BaseLoadingView();
    virtual ~BaseLoadingView() = default;

    // Starts building the view. Only the first call counts.
    virtual void Load() = 0;
    // Whether its root object exists.
    bool Valid() const { return static_cast<bool>(gameObject); }

    void OnLoadBegin() { LoadStatus = LoadingStatus::Loading; }
    void OnLoadComplete() { LoadStatus = LoadingStatus::Finish; }
    void SetGameObject(const Engine::Ref<Engine::GameObject>& root);

    // These two do nothing without a root. Their defaults stretch it over its parent.
    void SetTransformValue(Engine::Vector3 localPosition = {0, 0, 0},
                           Engine::Quaternion localRotation = Engine::kNoRotation,
                           Engine::Vector3 localScale = {1, 1, 1});
    void SetRectTransformValue(Engine::Vector2 anchorMin = {0, 0}, Engine::Vector2 anchorMax = {1, 1},
                               Engine::Vector2 pivot = {0.5f, 0.5f}, Engine::Vector2 sizeDelta = {0, 0});

    // The object (T is GameObject) or the component at a path below `parent`, which defaults to the root.
    // When there is none, logs an error unless `noError`.
    template <class T>
    T* FindObj(std::string_view path, Engine::Transform* parent = nullptr, bool noError = false) const {
        return static_cast<T*>(FindObj(T::StaticType(), path, parent, noError));
    }

    LoadingStatus LoadStatus = LoadingStatus::None;
    Engine::Ref<Engine::GameObject> gameObject;
    Engine::Ref<Engine::RectTransform> rectTransform;

protected:
    using TemplateCallback = std::function<void(const Engine::Ref<Engine::GameObject>&)>;

    GameContext& Context() const;

    // Wraps a callback so that it does nothing once the view or its context has gone.
    template <class F>
    auto WhileAlive(F action) {
        return [view = weak_from_this(), action = std::move(action)](const auto&... args) {
            if (const auto alive = view.lock(); alive && alive->HasContext())
                action(args...);
        };
    }

    // Always answers, with none after logging why when the archive gives no template.
    void LoadTemplate(const std::string& path, const TemplateCallback& callback);
    // Shows the translation of a key or text on a label that may be missing.
    void SetLabel(const CompNode<Engine::Text>& label, const std::string& text) const;
    void SetVisible(bool visible) const;

private:
    bool HasContext() const;
    Engine::Object* FindObj(const Engine::TypeInfo& type, std::string_view path, Engine::Transform* parent,
                            bool noError) const;

    std::weak_ptr<GameContext> mContext;
};

}  // namespace Game
