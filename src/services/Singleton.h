/*
 * Gives a component type T one shared access point. The first Instance() call searches the scenes
 * or creates the component, and later calls return the remembered pointer. OnDestroy clears that
 * pointer and sets the flag that makes Instance() return null from then on, so callers must be
 * ready for null during shutdown.
 */
#pragma once
// Base of components that must exist exactly once: Instance() finds the one in the scene, or creates
// it on a persistent object named "~" + the type's name. The object owns the component; the base only
// remembers it. Once the instance has been destroyed it is never created again (late in shutdown).
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

// T must be the class that derives from Singleton<T>, because OnDestroy compares a T* with this.
// The static members exist once per T, so destroying one singleton type does not affect another.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            engine::Log::Warning(
                "[Singleton] Instance '" + TypeName() +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        // The lock is held while T is created below and std::mutex is not recursive, so T's
        // constructor must not call its own Instance().
        std::lock_guard<std::mutex> guard(_lock);
        if (!_instance) {
            std::vector<T*> found;
            for (engine::Scene* scene :
                 {engine::SceneManager::ActiveScene(), engine::SceneManager::PersistentScene()})
                if (scene)
                    for (const auto& root : scene->Roots())
                        if (!root->IsDestroyed()) root->GetComponentsInChildren(found);
            if (found.size() > 1) {
                engine::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopenning the scene might fix it.");
                // Remembering the first one found means later calls skip the search, and the error
                // is not logged on each of them.
                _instance = found.front();
                return _instance;
            }
            if (found.empty()) {
                engine::SceneObject* object = engine::SceneObject::Create("~" + TypeName());
                _instance = object->AddComponent<T>();
                engine::SceneObject::DontDestroyOnLoad(object);
                engine::Log::Info("[Singleton] An instance of " + TypeName() +
                                  " is needed in the scene, so '" + object->Name +
                                  "' was created with DontDestroyOnLoad.");
            } else {
                // A component found this way stays where it is; only one created here is moved to
                // the persistent scene.
                _instance = found.front();
                engine::Log::Info("[Singleton] Using instance already created: " +
                                  _instance->SceneObject().Name);
            }
        }
        return _instance;
    }

    // A derived class that overrides this must call it, or _instance keeps pointing at a destroyed
    // component.
    void OnDestroy() override {
        if (_instance == this) _instance = nullptr;
        applicationIsQuitting = true;
    }

    static inline bool applicationIsQuitting = false;

protected:
    Singleton() = default;

private:
    // The class name without its namespaces.
    static std::string TypeName() {
        int status = 0;
        // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails,
        // the raw type name is used.
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name =
            status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(T).name());
        // For a demangled name "game::Audio" the last "::" is at 4, so the text from 6 on,
        // "Audio", is returned.
        size_t scope = name.rfind("::");
        return scope == std::string::npos ? name : name.substr(scope + 2);
    }

    static inline T* _instance = nullptr;
    static inline std::mutex _lock;
};
