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
    std::vector<Behaviour*> behaviours;
    bool behavioursHaveHoles = false;
    std::vector<SceneObject*> pendingDestroy;
    std::vector<std::unique_ptr<Routine>> routines;
    std::string pendingLoad;
    bool loadPending = false;
};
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
        if (!ancestorPending) tops.push_back(o);
    }
    for (SceneObject* o : tops) {
        o->CallOnDestroyRecursive();
        std::unique_ptr<SceneObject> owned;
        if (SceneObject* p = o->Parent()) {
            owned = p->DetachChild(o);
        } else if (Scene* s = o->Scene()) {
            owned = s->DetachRoot(o);
        }
        owned.reset();
    }
    if (w.pendingDestroy.capacity() < batch.capacity()) w.pendingDestroy.reserve(batch.capacity());
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    W().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return W().builders.count(name) > 0;
}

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
    DestroyPending();
    w.active.reset();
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
    size_t count = w.behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = w.behaviours[i];
        if (!b || !b->IsActiveAndEnabled() || b->SceneObject().DestroyedInHierarchy()) continue;
        if (!b->_started) {
            b->_started = true;
            b->Start();
            if (w.behaviours[i] != b) continue;  // destroyed during Start
        }
        b->Update();
    }
    if (w.behavioursHaveHoles) {
        w.behaviours.erase(std::remove(w.behaviours.begin(), w.behaviours.end(), nullptr),
                           w.behaviours.end());
        w.behavioursHaveHoles = false;
    }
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
    w.behaviours.clear();
    w.loadPending = false;
}

Routine& SceneManager::StartRoutine(SceneObject* owner) {
    auto& w = W();
    w.routines.push_back(std::make_unique<Routine>());
    w.routines.back()->Owner = owner;
    return *w.routines.back();
}

void SceneManager::StopRoutines(SceneObject* owner) {
    for (auto& r : W().routines)
        if (r->Owner == owner) {
            r->Stop();
            r->Owner = nullptr;
        }
}

void SceneManager::RegisterBehaviour(Behaviour* behaviour) {
    W().behaviours.push_back(behaviour);
}

void SceneManager::QueueDestroy(SceneObject* object) {
    W().pendingDestroy.push_back(object);
}

void SceneManager::ForgetObject(SceneObject* object) {
    auto& w = W();
    for (auto& c : object->Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        auto it = std::find(w.behaviours.begin(), w.behaviours.end(), b);
        if (it != w.behaviours.end()) {
            *it = nullptr;
            w.behavioursHaveHoles = true;
        }
    }
    StopRoutines(object);
}

}  // namespace engine
