/*
 * Gives launcher views their shared machinery: a root object, lookups below it, template loading
 * and labels. A derived view calls LoadTemplate, makes its object in the callback and hands it to
 * SetGameObject, after which FindObj and the transform setters have something to work on. The view
 * holds its context weakly, and callbacks wrapped by WhileAlive fall silent once either has gone.
 */
#include "launcher_ui/base_loading_view.h"

#include "core/base/log.h"
#include "core/context/game_context.h"
#include "core/utils/utils_loading.h"
#include "engine/ui/text.h"
#include "launcher_ui/cn_res.h"
#include "script/utils/object_extension.h"
#include "support/error.h"

namespace Game {

// A weak pointer, because the context owns the view; a shared one would keep both alive in a
// cycle.
BaseLoadingView::BaseLoadingView() : mContext(GameContext::GetInstance().weak_from_this()) {}

// Throws once the context is destroyed, but still returns one that is merely disposed; HasContext
// counts that one as gone.
GameContext& BaseLoadingView::Context() const {
    const auto ctx = mContext.lock();
    if (!ctx)
        throw Support::StateError("this view belongs to a launch that has ended");
    return *ctx;
}

bool BaseLoadingView::HasContext() const {
    const auto ctx = mContext.lock();
    return ctx && !ctx->IsDisposed();
}

// Keeps both references in step: a null root clears the two together, which turns the transform
// setters into no-ops.
void BaseLoadingView::SetGameObject(const Engine::Ref<Engine::GameObject>& root) {
    gameObject = root;
    rectTransform = root ? &root->EnsureRectNode() : nullptr;
}

void BaseLoadingView::SetTransformValue(Engine::Vector3 localPosition, Engine::Quaternion localRotation,
                                        Engine::Vector3 localScale) {
    if (!rectTransform)
        return;
    rectTransform->SetLocalPosition(localPosition);
    rectTransform->LocalRotation = localRotation;
    rectTransform->LocalScale = localScale;
}

void BaseLoadingView::SetRectTransformValue(Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                            Engine::Vector2 pivot, Engine::Vector2 sizeDelta) {
    if (!rectTransform)
        return;
    rectTransform->AnchorMin = anchorMin;
    rectTransform->AnchorMax = anchorMax;
    rectTransform->Pivot = pivot;
    rectTransform->SizeDelta = sizeDelta;
}

Engine::Object* BaseLoadingView::FindObj(const Engine::TypeInfo& type, std::string_view path,
                                         Engine::Transform* parent, bool noError) const {
    if (!parent)
        parent = rectTransform.Get();
    // Without a root or a parent there is no name to report, so this returns null without logging,
    // even when errors are wanted.
    if (!parent)
        return nullptr;
    Engine::Object* found = nullptr;
    if (const Engine::Transform* child = parent->Find(path)) {
        // A GameObject is not a component of itself, so GetComponent cannot find it. The type is
        // recognised by the address of its type object.
        if (&type == &Engine::GameObject::StaticType())
            found = &child->Owner();
        else
            found = child->Owner().GetComponent(type);
    }
    if (!found && !noError)
        Log::Error("The parent: [{}] can not find child: [{}], or comp: [{}]", parent->Name(), path,
                   type.Name);
    return found;
}

void BaseLoadingView::LoadTemplate(const std::string& path, const TemplateCallback& callback) {
    // Joins the three endings of LoadFile, a template, an error message and an empty archive, into
    // one callback. Path and callback are captured by value because the answer may come after this
    // function has returned.
    const auto answer =
        WhileAlive([path, callback](const Engine::Ref<Engine::GameObject>& source, std::string_view why) {
            if (!source)
                Log::Error("obj is null, path: {}{}{}", path, why.empty() ? "" : ", ", why);
            callback(source);
        });
    const Engine::Ref<Engine::GameObject> none;
    Utils::LoadFile(
        path, [answer](const Engine::Ref<Engine::GameObject>& source) { answer(source, ""); },
        [answer, none](const std::string& message) { answer(none, message); },
        [answer, none] { answer(none, "the archive is empty"); });
}

void BaseLoadingView::SetLabel(const CompNode<Engine::Text>& label, const std::string& text) const {
    // Tested first, so that a missing label does not reach Context, which can throw.
    if (label.Valid())
        label.component->SetText(CnRes::GetText(text, &Context()));
}

void BaseLoadingView::SetVisible(bool visible) const {
    ObjectExtension::SetVisible(gameObject, visible);
}

}  // namespace Game
