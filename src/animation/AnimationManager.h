#pragma once
// The scene's shared animators and the registry of private ones, all stepped once per frame by the
// level's game loop. The default animator carries what must finish before the player may act; the
// non-blocking one carries interface animations that run alongside play. Static; the two shared
// animators live for the whole process, created on first use.
//
// Animators made by NewAnimator are owned here. Setup forgets their registration at once but frees them
// only at the Setup after that, so an owner of the ending scene (or one built just before the next
// scene's Setup) never holds a freed animator; an owner that outlives its scene keeps one of its own.
#include <memory>
#include <vector>

class CustomAnimator;

class AnimationManager {
public:
    static CustomAnimator* DefaultAnimator();
    static CustomAnimator* NonBlockingAnimator();
    // The registered animators in the order of registration.
    static const std::vector<CustomAnimator*>& Animators() { return _animators; }

    // At the start of every scene: the shared animators are emptied and the registrations forgotten,
    // so a scene always starts with idle animators.
    static void Setup();
    static CustomAnimator* NewAnimator();
    // Registers the animator once; returns it.
    static CustomAnimator* Subscribe(CustomAnimator* animator);
    // The default animator, then the non-blocking one, then every registered one.
    static void Step();

private:
    static void CreateSharedAnimators();

    static inline std::unique_ptr<CustomAnimator> _defaultAnimator;
    static inline std::unique_ptr<CustomAnimator> _nonBlockingAnimator;
    static inline std::vector<CustomAnimator*> _animators;
    static inline std::vector<std::unique_ptr<CustomAnimator>> _ownedAnimators;
    static inline std::vector<std::unique_ptr<CustomAnimator>> _retiredAnimators;
};
