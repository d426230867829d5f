#pragma once
// A token on the board: its kind, its face (committed, shown and requested) and its star and isolated
// marks. A behaviour on a pooled "Token" scene object; the TokenObjectPool creates and owns the object,
// cells only hold it while it is on the board.
#include <cstdint>

#include "board/GameTokenKinds.h"
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}
class TokenObjectPool;
class SpriteManager;
class FaceAnimationController;
class GameTokenFrame;

class GameToken : public engine::Behaviour {
public:
    // The kind and the face, spelled GameToken::TypeEnum and GameToken::FaceType wherever the token is
    // known (see GameTokenKinds.h).
    using TypeEnum = GameTokenType;
    static constexpr int TypeCount = 11;
    using FaceType = GameTokenFace;

    static constexpr bool IsMovable(TypeEnum type) { return int32_t(type) < 8; }
    static constexpr bool IsIntegrable(TypeEnum type) { return int32_t(type) < 7; }
    static constexpr bool IsBlocking(TypeEnum type) { return int32_t(type) > 8; }
    static constexpr bool IsValidType(int32_t value) { return value >= 0 && value < TypeCount; }
    // The countdown face "Isolated" + n for n in 0..3; Default for any other n.
    static FaceType IsolatedFace(int roundsTillSuicide);

    // Once, by the pool that creates the token object: creates the "ActiveFace" and "NextFace" children.
    void Setup(TokenObjectPool* objectPool, SpriteManager* spriteManager);
    void OnDestroy() override;
    void SetType(TypeEnum type);
    void SetAlpha(float alpha);
    void ToggleStarToken();
    bool WillBeEliminated() const { return _nextFaceType == FaceType::ToBeEliminated; }
    void DeclareIsolated();
    bool ShouldCommitSuicide() const { return IsIsolatedGameToken && RoundsTillSuicide < 2; }
    void SuicideCountdown();
    void RemoveMarks();
    // Marks back to the pool, the token back to the pool, and its cell emptied.
    void Recycle();

    // Face change: requested (SetFace), shown (ChangeFace), committed (ApplyFace).
    void SetFace(FaceType faceType, bool control = true);
    void ChangeFace();
    void ApplyFace() { _currentFaceType = _activeFaceType; }
    void ResetFace();
    void SetNextFaceState();
    // Only the movable kinds have faces drawn; a fixed cell has nothing to wink with.
    bool MayWink() const { return IsMovable() && _activeFaceType == FaceType::Default; }

    FaceType CurrentFaceType() const { return _currentFaceType; }
    FaceType ActiveFaceType() const { return _activeFaceType; }
    FaceType NextFaceType() const { return _nextFaceType; }

    bool IsMovable() const { return IsMovable(Type); }
    bool IsIntegrable() const { return IsIntegrable(Type); }
    bool IsBlocking() const { return IsBlocking(Type); }

    engine::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer; }

    engine::SpriteRenderer* ActiveFace = nullptr;
    engine::SpriteRenderer* NextFace = nullptr;
    bool IsStarGameToken = false;
    engine::SpriteRenderer* StarMark = nullptr;
    bool IsIsolatedGameToken = false;
    engine::SpriteRenderer* IsolatedMark = nullptr;
    int32_t RoundsTillSuicide = 3;
    TypeEnum SuicideType = TypeEnum::Hexa;
    // The cell that holds the token (the game's "GameTokenFrame" field; renamed because C++ forbids a
    // member that hides its own type's name inside the class).
    GameTokenFrame* Frame = nullptr;
    TypeEnum Type = TypeEnum::Hexa;

private:
    TokenObjectPool* _objectPool = nullptr;
    SpriteManager* _spriteManager = nullptr;
    engine::SpriteRenderer* _spriteRenderer = nullptr;
    FaceAnimationController* _faceController = nullptr;
    FaceType _currentFaceType = FaceType::Default;
    FaceType _activeFaceType = FaceType::Default;
    FaceType _nextFaceType = FaceType::Default;
};
