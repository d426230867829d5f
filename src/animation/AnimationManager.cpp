/*
 * Keeps plain pointers for stepping apart from the owning lists, so forgetting an animator and
 * freeing it are separate steps.
 */
#include "animation/AnimationManager.h"

#include <algorithm>

#include "animation/CustomAnimator.h"

void AnimationManager::CreateSharedAnimators() {
    _defaultAnimator = std::make_unique<CustomAnimator>();
    _nonBlockingAnimator = std::make_unique<CustomAnimator>();
}

CustomAnimator* AnimationManager::DefaultAnimator() {
    if (!_defaultAnimator) CreateSharedAnimators();
    return _defaultAnimator.get();
}

CustomAnimator* AnimationManager::NonBlockingAnimator() {
    // Both shared animators are created together, so testing the default one answers for both.
    if (!_defaultAnimator) CreateSharedAnimators();
    return _nonBlockingAnimator.get();
}

void AnimationManager::Setup() {
    if (_defaultAnimator) {
        _defaultAnimator->Reset();
        _nonBlockingAnimator->Reset();
        _animators.clear();
        // The assignment frees the animators retired by the previous Setup. One made in scene A is
        // retired at B's Setup and freed at C's.
        _retiredAnimators = std::move(_ownedAnimators);
        _ownedAnimators.clear();
    } else {
        CreateSharedAnimators();
    }
}

CustomAnimator* AnimationManager::NewAnimator() {
    _ownedAnimators.push_back(std::make_unique<CustomAnimator>());
    return Subscribe(_ownedAnimators.back().get());
}

CustomAnimator* AnimationManager::Subscribe(CustomAnimator* animator) {
    // A second entry would step the animator twice per frame.
    if (animator && std::find(_animators.begin(), _animators.end(), animator) == _animators.end())
        _animators.push_back(animator);
    return animator;
}

void AnimationManager::Step() {
    // Going through the getter creates both animators if needed, which the direct use of the
    // non-blocking one below relies on.
    DefaultAnimator()->Step();
    _nonBlockingAnimator->Step();
    // By index: a callback may register a new animator while we step.
    for (size_t i = 0; i < _animators.size(); ++i) _animators[i]->Step();
}
