#include "board/TokenBuilder.h"

#include <algorithm>

#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/MoveToLocalOriginAnimation.h"
#include "animation/TokenAlphaAnimation.h"
#include "animation/UniformScaleAnimation.h"
#include "board/FrameController.h"
#include "board/GameTokenFrame.h"
#include "board/ILevelFlow.h"
#include "board/LevelData.h"
#include "board/TokenObjectPool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "services/AudioManager.h"

TokenBuilder::TokenBuilder(ILevelFlow* levelController, TokenObjectPool* tokenObjectPool,
                           FrameController* tokenFrameController, CustomAnimator* animator,
                           AudioManager* audio)
    : _levelController(levelController),
      _tokenObjectPool(tokenObjectPool),
      _tokenFrameController(tokenFrameController),
      _animator(animator),
      _audio(audio),
      _fadeAnimation(std::make_unique<TokenAlphaAnimation>(0.0f, 1.0f, Easing::EaseOutCubic, 0.4f)),
      _transformAnimation(std::make_unique<MoveToLocalOriginAnimation>(Easing::EaseOutCubic, 0.4f)),
      _starsAnimation(std::make_unique<UniformScaleAnimation>(0.0f, 0.33f, Easing::EaseOutBack, 0.3f)) {}

TokenBuilder::~TokenBuilder() = default;

GameToken* TokenBuilder::AddToken(GameTokenFrame* frame, GameToken::TypeEnum type) {
    GameToken* token = _tokenObjectPool->GetToken(type);
    if (!token || !frame) return token;
    frame->AttachToken(token);
    auto& transform = token->Transform();
    const float z = GameToken::IsMovable(type) ? -1.0f : -0.8f;
    transform.LocalPosition = {0, _tokenFrameController->FramesDistance * VerticalOffset, z};
    transform.LocalScale = {1, 1, 1};
    token->SetAlpha(0);
    _fadeAnimation->AddObjectToAnimate(token);
    _transformAnimation->AddObjectToAnimate(&token->Transform());
    return token;
}

void TokenBuilder::AnimateTokens(std::function<void()> callback) {
    if (!_fadeAnimation->HasObjectsToAnimate()) return;
    _transformAnimation->SetCallback(std::move(callback));
    _animator->AddAnimationJob(_fadeAnimation.get());
    _animator->AddAnimationJob(_transformAnimation.get());
}

void TokenBuilder::AddStarMark(GameToken* token) {
    if (!token) return;
    token->ToggleStarToken();
    if (token->StarMark) _starsAnimation->AddObjectToAnimate(&token->StarMark->Transform());
}

void TokenBuilder::AnimateStarMarks() {
    _animator->AddAnimationJob(_starsAnimation.get());
}

void TokenBuilder::AddMissingTokens(const std::vector<GameTokenFrame*>& gameTokenFrames) {
    AudioManager::Play(_audio, AudioManager::Sound::NewTokens);
    auto* levelData = _levelController->GetLevelData();
    for (auto* frame : gameTokenFrames) {
        auto type = GameToken::TypeEnum::Hexa;
        if (levelData && !levelData->GameTokensToChooseFrom.empty()) {
            const auto& kinds = levelData->GameTokensToChooseFrom;
            // The engine's random value may be exactly 1, which would index past the end.
            const size_t index =
                std::min(size_t(engine::Random::Value() * float(kinds.size())), kinds.size() - 1);
            type = kinds[index];
        } else {
            engine::Log::Error(
                "TokenBuilder: the level has no token kinds to choose from; refilling with Hexa");
        }
        AddToken(frame, type);
    }
    // Every refill has at least one cell, so its arrival always calls back; should none have been
    // placed, the round still goes on rather than stalling with an idle board.
    if (_fadeAnimation->HasObjectsToAnimate())
        AnimateTokens([this] { _levelController->EliminateGameTokens(); });
    else
        _levelController->EliminateGameTokens();
}
