/*
 * Cross-fades tokens from their active face to their next one. Tokens join through Control,
 * Animate queues those whose two sprites differ, and Update must be called regularly to step the
 * private animator. The end of the fade-in leads to AfterAnimation, which changes the faces,
 * commits them if asked and then runs the caller's callback.
 */
#include "board/FaceAnimationController.h"

#include <algorithm>

#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/SpriteAlphaAnimation.h"
#include "board/GameToken.h"
#include "engine/render/SpriteRenderer.h"

FaceAnimationController& FaceAnimationController::GetInstance() {
    // Made on the first call and shared from then on, so its token list outlasts a single level
    // unless cleared.
    static FaceAnimationController instance;
    return instance;
}

FaceAnimationController::FaceAnimationController()
    : _fadeOutAnimation(std::make_unique<SpriteAlphaAnimation>(1.0f, 0.0f, Easing::Linear, FadeDuration)),
      _fadeInAnimation(std::make_unique<SpriteAlphaAnimation>(0.0f, 1.0f, Easing::Linear, FadeDuration)),
      _animator(std::make_unique<CustomAnimator>()) {
    _tokens.reserve(64);
    // Only the fade-in carries the callback, so one cross-fade does not finish twice.
    _fadeInAnimation->SetCallback([this] { AfterAnimation(); });
    _alive = true;
}

FaceAnimationController::~FaceAnimationController() {
    _alive = false;
}

void FaceAnimationController::Control(GameToken* token) {
    // A token listed twice would be added twice to both fades.
    if (token && std::find(_tokens.begin(), _tokens.end(), token) == _tokens.end()) _tokens.push_back(token);
}

void FaceAnimationController::Forget(GameToken* token) {
    std::erase(_tokens, token);
    // The running fades may hold this token's renderers, so the whole cross-fade is cancelled, for
    // the other tokens too, and its callback is dropped without being called. The others stay
    // listed.
    if (_animator->Animates()) {
        _animator->Reset();
        _fadeOutAnimation->ClearObjects();
        _fadeInAnimation->ClearObjects();
        _callback = nullptr;
    }
}

void FaceAnimationController::Clear() {
    _animator->Reset();
    _fadeOutAnimation->ClearObjects();
    _fadeInAnimation->ClearObjects();
    _tokens.clear();
    _callback = nullptr;
    _apply = false;
}

void FaceAnimationController::Reset() {
    for (size_t i = 0; i < _tokens.size(); ++i) _tokens[i]->ResetFace();
}

void FaceAnimationController::Animate(bool apply, std::function<void()> callback) {
    // Skipped before _apply and _callback are overwritten, as both still belong to the earlier
    // cross-fade.
    if (_animator->Animates()) _animator->SkipAllAnimations();
    _apply = apply;
    _callback = std::move(callback);
    for (GameToken* token : _tokens) {
        if (token->ActiveFace->Sprite != token->NextFace->Sprite) {
            _fadeOutAnimation->AddObjectToAnimate(token->ActiveFace);
            _fadeInAnimation->AddObjectToAnimate(token->NextFace);
        }
    }
    // Both jobs are added even if no token changes its face, because the callback is reached only
    // through the fade-in.
    _animator->AddAnimationJob(_fadeInAnimation.get());
    _animator->AddAnimationJob(_fadeOutAnimation.get());
}

void FaceAnimationController::ChangeFaces() {
    for (GameToken* token : _tokens) token->ChangeFace();
}

void FaceAnimationController::Apply() {
    if (_animator->Animates()) _animator->SkipAllAnimations();
    for (GameToken* token : _tokens) token->ApplyFace();
    // Committed tokens leave the list and must be given to Control again; after Animate(false)
    // they stay, which suits a preview.
    _tokens.clear();
}

bool FaceAnimationController::Animates() const {
    return _animator->Animates();
}

void FaceAnimationController::AfterAnimation() {
    // The change comes before the commit, and the callback last, so it finds the faces settled.
    ChangeFaces();
    if (_apply) Apply();
    // Taken out first: the callback may start the next cross-fade with a callback of its own.
    auto callback = std::move(_callback);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    _callback = nullptr;
    if (callback) callback();
}

void FaceAnimationController::Update() {
    _animator->Step();
}
