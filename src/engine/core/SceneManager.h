#pragma once
// Scenes by name, the per-frame lifecycle of behaviours, routines, deferred destruction and scene loads.
// A load replaces the running scene at the end of the frame; persistent objects stay.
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

    // One frame: Start and Update of every active behaviour in creation order, then the routines.
    static void Update();
    // End of the frame: deferred destroys, then a pending scene load.
    static void EndFrame();
    // Destroys every scene object, persistent ones too, and forgets registrations.
    static void Shutdown();

    static Routine& StartRoutine(SceneObject* owner = nullptr);
    static void StopRoutines(SceneObject* owner);

    // Internal hooks for SceneObject.
    static void RegisterBehaviour(Behaviour* behaviour);
    static void QueueDestroy(SceneObject* object);
    static void ForgetObject(SceneObject* object);
};

}  // namespace engine
