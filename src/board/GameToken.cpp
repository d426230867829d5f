/*
 * Keeps a token's face as three values that change in turn: SetFace records the requested one,
 * ChangeFace shows it and ApplyFace commits it, while ResetFace requests the committed one again.
 * A request either waits in the shared face controller for a cross-fade or is shown at once. Star
 * and isolated marks are borrowed from the object pool and have to be returned to it, which
 * Recycle does before the token itself goes back.
 */
#include "board/GameToken.h"

#include "board/FaceAnimationController.h"
#include "board/GameTokenFrame.h"
#include "board/TokenObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "services/SpriteManager.h"

using engine::Color;
using engine::SceneObject;
using engine::SpriteRenderer;

namespace {

constexpr engine::Vector3 FaceLocalPosition{0, 0, -0.2f};

SpriteRenderer* CreateFace(SceneObject& token, const char* name) {
    auto* face = SceneObject::Create(name, &token);
    face->Transform().LocalPosition = FaceLocalPosition;
    face->Transform().LocalScale = {1, 1, 1};
    return face->AddComponent<SpriteRenderer>();
}

}  // namespace

GameToken::FaceType GameToken::IsolatedFace(int roundsTillSuicide) {
    switch (roundsTillSuicide) {
        case 3:
            return FaceType::Isolated3;
        case 2:
            return FaceType::Isolated2;
        case 1:
            return FaceType::Isolated1;
        case 0:
            return FaceType::Isolated0;
        default:
            return FaceType::Default;
    }
}

void GameToken::Setup(TokenObjectPool* objectPool, SpriteManager* spriteManager) {
    _objectPool = objectPool;
    _spriteManager = spriteManager;
    _faceController = &FaceAnimationController::GetInstance();
    _spriteRenderer = SceneObject().GetComponent<engine::SpriteRenderer>();
    IsStarGameToken = false;
    IsIsolatedGameToken = false;
    ActiveFace = CreateFace(SceneObject(), "ActiveFace");
    NextFace = CreateFace(SceneObject(), "NextFace");
    // NextFace stays hidden except while a requested face waits to be shown.
    NextFace->SceneObject().SetActive(false);
}

void GameToken::OnDestroy() {
    // The face controller outlives every scene; it must not keep this token or fade its faces.
    if (_faceController && FaceAnimationController::Alive()) _faceController->Forget(this);
}

void GameToken::SetType(TypeEnum type) {
    Type = type;
    if (_spriteRenderer)
        _spriteRenderer->Sprite = _spriteManager ? _spriteManager->GetTokenSprite(type) : nullptr;
    // All three face values start over together, so a reused token carries no face from its last
    // use.
    _currentFaceType = _activeFaceType = _nextFaceType = FaceType::Default;
    auto face = _spriteManager ? _spriteManager->GetTokenFace(type, FaceType::Default) : nullptr;
    ActiveFace->Sprite = face;
    NextFace->Sprite = face;
}

void GameToken::SetAlpha(float alpha) {
    const Color color{1, 1, 1, alpha};
    if (_spriteRenderer) _spriteRenderer->Color = color;
    ActiveFace->Color = color;
    // Marks keep their own tint and change only in opacity; NextFace is left alone.
    if (IsIsolatedGameToken && IsolatedMark) IsolatedMark->Color.A = alpha;
    if (IsStarGameToken && StarMark) StarMark->Color.A = alpha;
}

void GameToken::ToggleStarToken() {
    if (IsStarGameToken) {
        _objectPool->AddStarMark(this, StarMark);
        StarMark = nullptr;
    } else {
        StarMark = _objectPool->GetStarMark(this);
    }
    IsStarGameToken = !IsStarGameToken;
}

void GameToken::DeclareIsolated() {
    if (IsIsolatedGameToken) return;
    // One more than the first number shown, because SuicideCountdown subtracts before it picks a
    // face: 4 becomes 3 and gives Isolated3. ShouldCommitSuicide turns true at 1, after the third
    // countdown. A repeated call returns above, so it cannot restart the count.
    RoundsTillSuicide = 4;
    IsIsolatedGameToken = true;
    IsolatedMark = _objectPool->GetIsolatedMark(this);
}

void GameToken::SuicideCountdown() {
    if (!IsIsolatedGameToken) return;
    RoundsTillSuicide -= 1;
    if (IsolatedMark && _spriteManager)
        IsolatedMark->Sprite = _spriteManager->GetIsolatedMarkSprite(RoundsTillSuicide);
    SetFace(IsolatedFace(RoundsTillSuicide), true);
}

void GameToken::RemoveMarks() {
    Transform().LocalRotation = engine::Quaternion::Identity();
    if (IsIsolatedGameToken) {
        _objectPool->AddIsolatedMark(this, IsolatedMark);
        IsIsolatedGameToken = false;
        IsolatedMark = nullptr;
        RoundsTillSuicide = 3;
    }
    if (IsStarGameToken) {
        _objectPool->AddStarMark(this, StarMark);
        IsStarGameToken = false;
        StarMark = nullptr;
    }
}

void GameToken::Recycle() {
    // Marks go back first, so the pool receives a bare token.
    RemoveMarks();
    _objectPool->AddToken(this);
    if (Frame) Frame->DetachToken();
}

void GameToken::SetFace(FaceType faceType, bool control) {
    _nextFaceType = faceType;
    NextFace->Sprite = _spriteManager ? _spriteManager->GetTokenFace(Type, faceType) : nullptr;
    // Transparent, so that a cross-fade can bring it in; ChangeFace copies just the sprite and
    // shows it on ActiveFace in opaque white.
    NextFace->Color = Color{1, 1, 1, 0};
    NextFace->SceneObject().SetActive(true);
    if (control)
        _faceController->Control(this);
    else
        ChangeFace();
}

void GameToken::ChangeFace() {
    // The committed face stays as it was, so ResetFace can still undo this change until ApplyFace
    // runs.
    _activeFaceType = _nextFaceType;
    ActiveFace->Sprite = NextFace->Sprite;
    ActiveFace->Color = Color::White();
    ActiveFace->SceneObject().SetActive(true);
    NextFace->SceneObject().SetActive(false);
}

void GameToken::ResetFace() {
    SetFace(_currentFaceType, true);
}

void GameToken::SetNextFaceState() {
    // Looks at the committed face, so a CausedIsolation that was merely requested or shown is not
    // touched.
    if (_currentFaceType == FaceType::CausedIsolation) SetFace(FaceType::Default, true);
}
