/*
 * Keeps the list of live objects and destroys them in two steps: DestroyNow tears an object down
 * and empties its slot, which turns its handles false, and Collect frees the memory later. Collect
 * is fed by three queues: explicit Destroy calls, objects whose last Ref went away, and objects
 * already torn down. One store holds the list and the queues without a lock, so it belongs to a
 * single thread.
 */
#include "engine/scene/object.h"

#include <vector>

#include "support/error.h"

namespace Engine {

class ObjectStore {
public:
    // Never destroyed: handles in static variables are dropped after main() has returned.
    static ObjectStore& Get() {
        static auto* const sStore = new ObjectStore;
        return *sStore;
    }

    std::span<Object* const> Live() const { return mLive; }

    void Add(Object& object) {
        object.mInstanceId = ++mLastId;
        object.mIndex = mLive.size();
        mLive.push_back(&object);
    }

    // The last object fills the gap, so removal takes constant time but changes the order of the
    // list.
    void Retire(Object& object) {
        object.mSlot->object = nullptr;
        mLive.back()->mIndex = object.mIndex;
        mLive[object.mIndex] = mLive.back();
        mLive.pop_back();
    }

    // The queued Ref raises the count from 1 to 2, so taking and dropping another handle meanwhile
    // does not queue the object twice.
    void NoteUnheld(Object& object) {
        if (object.IsKeptByHandles())
            mUnheld.emplace_back(&object);
    }

    void DestroyLater(const Ref<Object>& object) { mPending.push_back(object); }

    void DestroyNow(Object& object) {
        if (object.mDying || !object.CanBeDestroyed())
            return;
        // Set before TearDown, so that a nested call for the same object returns at once. The slot
        // is emptied only afterwards, because handles must work during TearDown.
        object.mDying = true;
        object.TearDown();
        Retire(object);
        mDead.push_back(&object);
    }

    // Each part can make work for the others, hence the rounds.
    void Collect() {
        while (!mPending.empty() || !mUnheld.empty() || !mDead.empty()) {
            // Each queue is swapped for an empty one before its entries are handled, since
            // TearDown and dropped handles may add to it during the loop.
            for (const Ref<Object>& object : std::exchange(mPending, {}))
                Engine::DestroyNow(object);
            for (Ref<Object>& handle : std::exchange(mUnheld, {}))
                DestroyIfUnheld(handle);
            for (Object* object : std::exchange(mDead, {}))
                delete object;
        }
    }

private:
    void DestroyIfUnheld(const Ref<Object>& handle) {
        Object* object = handle.Get();
        if (object && object->mSlot->count == 2 && object->IsKeptByHandles())  // its own count and `handle`
            DestroyNow(*object);
    }

    std::vector<Object*> mLive;
    std::vector<Ref<Object>> mPending;
    std::vector<Ref<Object>> mUnheld;
    std::vector<Object*> mDead;
    int mLastId = 0;
};

void Detail::OnFewHandles(Slot* slot) {
    if (slot->count == 0)
        delete slot;
    else if (slot->object)
        ObjectStore::Get().NoteUnheld(*slot->object);
}

void Detail::ThrowMissing(const TypeInfo& type, bool destroyed) {
    throw Support::NullError("the {} {}", type.Name, destroyed ? "has been destroyed" : "is missing");
}

Object::Object() : mSlot(new Detail::Slot{this, 1}) {
    ObjectStore::Get().Add(*this);
}

Object::~Object() {
    if (!IsDestroyed())  // the constructor of a derived class threw
        ObjectStore::Get().Retire(*this);
    // Frees the slot if no Ref is left; otherwise the last Ref does it through OnFewHandles.
    if (--mSlot->count == 0)
        delete mSlot;
}

const TypeInfo& Object::StaticType() {
    static const TypeInfo type{"Object", nullptr, typeid(Object), nullptr};
    return type;
}

namespace {

DestroyHook sDestroyHook;

}  // namespace

void Destroy(const Ref<Object>& object) {
    if (!object)
        return;
    if (sDestroyHook)
        sDestroyHook(*object);
    ObjectStore::Get().DestroyLater(object);
}

void SetDestroyHook(DestroyHook hook) {
    sDestroyHook = std::move(hook);
}

void DestroyNow(const Ref<Object>& object) {
    if (object)
        ObjectStore::Get().DestroyNow(*object);
}

std::span<Object* const> LiveObjects() {
    return ObjectStore::Get().Live();
}

void CollectObjects() {
    ObjectStore::Get().Collect();
}

}  // namespace Engine
