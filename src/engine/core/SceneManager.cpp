/*
 * Drives the frame and keeps its state in one World: the scenes, the routines and the live
 * behaviours sorted by order. Update walks that sorted list while callbacks may add, remove or
 * free behaviours. EndFrame then frees what was queued and only after that swaps scenes. Scene
 * objects report to the hooks at the end, which keep the list, the destroy queue and the routines
 * in step with them.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct World {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    // The behaviours on live objects, by their order; a frame walks only these.
    std::vector<Behaviour*> behaviours;
    uint64_t nextOrder = 0;
    // Bumped by every change of the list, so a frame's walk finds its place again after one.
    uint64_t listChanges = 0;
    // The behaviour being started or updated, and whether it was freed meanwhile.
    Behaviour* current = nullptr;
    bool currentFreed = false;
    std::vector<SceneObject*> pendingDestroy;
    std::vector<std::unique_ptr<Routine>> routines;
    std::string pendingLoad;
    bool loadPending = false;
    // At process exit the scenes go first, while the lists their objects unregister from still exist.
    ~World() {
        routines.clear();
        active.reset();
        persistent.reset();
    }
};
// Built on first use, so scenes can be registered from static initialisers in any order.
World& W() {
    static World w;
    return w;
}

void DestroyPending() {
    auto& w = W();
    if (w.pendingDestroy.empty()) return;
    // An object whose ancestor also goes is destroyed with it; decide before anything is freed.
    std::vector<SceneObject*> batch;
    batch.swap(w.pendingDestroy);
    std::vector<SceneObject*> tops;
    tops.reserve(batch.size());
    for (SceneObject* o : batch) {
        bool ancestorPending = false;
        for (SceneObject* p = o->Parent(); p; p = p->Parent())
            if (p->IsDestroyed()) ancestorPending = true;
        // With a parent and its child both queued, only the parent is kept; the child's pointer
        // would be dead once the parent's subtree is freed.
        if (!ancestorPending) tops.push_back(o);
    }
    for (SceneObject* o : tops) {
        // OnDestroy comes while the object is still linked, so its behaviours can reach the parent
        // and the scene. Only then is ownership taken out and dropped.
        o->CallOnDestroyRecursive();
        std::unique_ptr<SceneObject> owned;
        if (SceneObject* p = o->Parent()) {
            owned = p->DetachChild(o);
        } else if (Scene* s = o->Scene()) {
            owned = s->DetachRoot(o);
        }
        owned.reset();
    }
    // The swap took the queue's storage away; the same room is reserved again so that later
    // destroys need not grow it.
    if (w.pendingDestroy.capacity() < batch.capacity()) w.pendingDestroy.reserve(batch.capacity());
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    W().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return W().builders.count(name) > 0;
}

// Only notes the name for EndFrame, so the caller goes on in the old scene. A second request in
// the same frame replaces the first.
bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    W().pendingLoad = name;
    W().loadPending = true;
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    auto& w = W();
    auto it = w.builders.find(name);
    if (it == w.builders.end()) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    // Queued objects go first, while their scene still holds them; after the reset the queue would
    // point at freed memory.
    DestroyPending();
    w.active.reset();
    // Must exist before the builder runs, because objects created without a parent become roots of
    // the active scene.
    w.active = std::make_unique<Scene>(name);
    Builder builder = it->second;  // the builder may register scenes itself
    builder();
    return true;
}

Scene* SceneManager::CreateEmptyScene(const std::string& name) {
    auto& w = W();
    DestroyPending();
    w.active.reset();
    w.active = std::make_unique<Scene>(name);
    return w.active.get();
}

Scene* SceneManager::ActiveScene() {
    return W().active.get();
}

Scene* SceneManager::PersistentScene() {
    auto& w = W();
    if (!w.persistent) w.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return w.persistent.get();
}

std::string SceneManager::ActiveSceneName() {
    return W().active ? W().active->Name() : std::string();
}

bool SceneManager::HasPendingLoad() {
    return W().loadPending;
}

void SceneManager::Update() {
    auto& w = W();
    // Orders only count up, so a behaviour registered during this walk gets frameEnd or more and
    // waits for the next frame.
    const uint64_t frameEnd = w.nextOrder;
    for (size_t i = 0; i < w.behaviours.size();) {
        Behaviour* b = w.behaviours[i];
        if (b->_order >= frameEnd) break;
        // A disabled behaviour stays listed, and its Start waits until it is enabled.
        if (!b->Enabled) {
            ++i;
            continue;
        }
        // Copied before the callbacks, since they may free b and its order is still needed
        // afterwards.
        const uint64_t changes = w.listChanges, order = b->_order;
        w.current = b;
        w.currentFreed = false;
        if (!b->_started) {
            b->_started = true;
            b->Start();
        }
        // ForgetObject sets currentFreed when b's object goes during a callback; from then on b
        // must not be touched.
        if (!w.currentFreed) {
            b->Update();
            if (!w.currentFreed && !b->_updates) ListBehaviour(b, false);
        }
        w.current = nullptr;
        // After a change the index may be off. With orders 3, 5, 8, if 5 has just run and 3 was
        // unlisted meanwhile, ListPlace(6) gives 1, where 8 now stands.
        if (w.listChanges == changes)
            ++i;
        else
            i = ListPlace(order + 1);
    }
    // Walked by index with the size read each round, because a step may start routines and grow
    // the vector; those are stepped in this frame too.
    for (size_t i = 0; i < w.routines.size(); ++i) {
        Routine* r = w.routines[i].get();
        if (r->Finished()) continue;
        r->Step();
    }
    w.routines.erase(
        std::remove_if(w.routines.begin(), w.routines.end(), [](auto& r) { return r->Finished(); }),
        w.routines.end());
}

void SceneManager::EndFrame() {
    auto& w = W();
    DestroyPending();
    if (w.loadPending) {
        // Cleared before the load, so a LoadScene call made by the builder stays pending for the
        // next EndFrame.
        w.loadPending = false;
        std::string name = std::move(w.pendingLoad);
        LoadSceneNow(name);
    }
}

void SceneManager::Shutdown() {
    auto& w = W();
    DestroyPending();
    w.active.reset();
    w.persistent.reset();
    w.routines.clear();
    // Objects freed above have unlisted themselves. A behaviour left here has its flag cleared to
    // match the empty list, or ListBehaviour would refuse to list it again.
    for (Behaviour* b : w.behaviours) b->_listed = false;
    w.behaviours.clear();
    ++w.listChanges;
    w.loadPending = false;
}

// The reference survives growth of the vector, as each routine has its own allocation. Add steps
// before the next Update ends: a routine without steps counts as finished and is erased there.
Routine& SceneManager::StartRoutine(SceneObject* owner) {
    auto& w = W();
    w.routines.push_back(std::make_unique<Routine>());
    w.routines.back()->Owner = owner;
    return *w.routines.back();
}

// Stops without erasing, because this can be called from inside a routine's step; Update erases
// later. A null owner stops the routines that have none.
void SceneManager::StopRoutines(SceneObject* owner) {
    for (auto& r : W().routines)
        if (r->Owner == owner) {
            r->Stop();
            r->Owner = nullptr;
        }
}

void SceneManager::RegisterBehaviour(Behaviour* behaviour, bool live) {
    auto& w = W();
    // Given even when not live, so a behaviour switched on later takes its place by registration,
    // not by activation.
    behaviour->_order = w.nextOrder++;
    if (live) ListBehaviour(behaviour, true);
}

// Changes the list only when the wanted state differs from _listed, so repeated calls are
// harmless. A started behaviour with _updates false is kept out even when live.
void SceneManager::ListBehaviour(Behaviour* behaviour, bool live) {
    auto& w = W();
    const bool listed = live && (behaviour->_updates || !behaviour->_started);
    if (behaviour->_listed == listed) return;
    auto at = w.behaviours.begin() + std::ptrdiff_t(ListPlace(behaviour->_order));
    if (listed)
        w.behaviours.insert(at, behaviour);
    else if (at != w.behaviours.end() && *at == behaviour)
        w.behaviours.erase(at);
    behaviour->_listed = listed;
    ++w.listChanges;
}

size_t SceneManager::ListPlace(uint64_t order) {
    auto& list = W().behaviours;
    return size_t(std::lower_bound(list.begin(), list.end(), order,
                                   [](const Behaviour* b, uint64_t o) { return b->_order < o; }) -
                  list.begin());
}

void SceneManager::QueueDestroy(SceneObject* object) {
    W().pendingDestroy.push_back(object);
}

// Called from the object's destructor while its components still exist, since unlisting reads
// their order and flags.
void SceneManager::ForgetObject(SceneObject* object) {
    auto& w = W();
    for (auto& c : object->Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        ListBehaviour(b, false);
        if (b == w.current) w.currentFreed = true;
    }
    StopRoutines(object);
}

}  // namespace engine
