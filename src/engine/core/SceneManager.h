#pragma once
// Scenes by name, the per-frame lifecycle of behaviours, routines, deferred destruction and scene loads.
// A load replaces the running scene at the end of the frame; persistent objects stay.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class Behaviour;

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Asks for a scene change at the end of this frame; false (and a logged error) for an unknown name.
    static bool LoadScene(const std::string& name);
    // Replaces the running scene at once (start-up and tests).
    static bool LoadSceneNow(const std::string& name);
    // Starts an empty, unregistered scene at once (tests and tools).
    static Scene* CreateEmptyScene(const std::string& name);
    static Scene* ActiveScene();
    static Scene* PersistentScene();
    static std::string ActiveSceneName();
    static bool HasPendingLoad();

    // One frame: Start and Update of every active behaviour in creation order, then the routines. Only
    // the behaviours added before the frame began take part; one switched on during the frame by an
    // earlier one still runs in it.
    static void Update();
    // End of the frame: deferred destroys, then a pending scene load.
    static void EndFrame();
    // Destroys every scene object, persistent ones too, and forgets registrations.
    static void Shutdown();

    static Routine& StartRoutine(SceneObject* owner = nullptr);
    static void StopRoutines(SceneObject* owner);

    // Internal hooks for SceneObject. live: the behaviour's object is active and not being destroyed, in
    // the hierarchy; the frame lists a live behaviour until it has started and shown it has no Update.
    static void RegisterBehaviour(Behaviour* behaviour, bool live);
    static void ListBehaviour(Behaviour* behaviour, bool live);
    static void QueueDestroy(SceneObject* object);
    static void ForgetObject(SceneObject* object);

private:
    // Where the first listed behaviour of this order or later stands.
    static size_t ListPlace(uint64_t order);
};

}  // namespace engine
