/*
 * Places all cells once at fixed, unscaled spots; a level change then only switches cells on or
 * off and moves and scales their shared parent. ResizeWorld has to come first, since RescaleWorld,
 * TokenAt and the row and column selections work from the lengths it stores. It also registers the
 * backgrounds that Show and Hide later fade through one shared animation.
 */
#include "board/FrameController.h"

#include <algorithm>

#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/SpriteAlphaAnimation.h"
#include "board/GameToken.h"
#include "board/GameTokenFrame.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "services/Config.h"
#include "services/SpriteManager.h"

using engine::SceneObject;
using engine::SpriteRenderer;

FrameController::FrameController(SceneObject* gameWorld)
    : _gameWorld(gameWorld),
      _alphaAnimation(std::make_unique<SpriteAlphaAnimation>(0.0f, 1.0f, Easing::Linear, 0.4f)) {
    auto background = SpriteManager::GetInstance().GetFrameBackground();
    // Without a usable cell picture the board keeps the reference cell of 200 pixels at 100 per unit.
    if (background && background->WorldSize().X > 0) {
        FramesDistance = background->WorldSize().X;
        _frameTextureSize = background->NativeSize().X;
    }
    CurrentScale = 1;
    // Half of the 64 cells have x and z of different parity, so room for 32 backgrounds is exactly
    // enough.
    _backgrounds.reserve(MaxSize * MaxSize / 2);
    for (int z = 0; z < MaxSize; ++z) {
        for (int x = 0; x < MaxSize; ++x) {
            auto* cell = SceneObject::Create("TokenFrame", _gameWorld);
            cell->Transform().LocalPosition = {x * FramesDistance, z * FramesDistance, 1};
            auto* collider = cell->AddComponent<engine::BoxCollider2D>();
            collider->Size = {FramesDistance, FramesDistance};
            // A cell holds its token, and a second one while two trade places.
            cell->ReserveChildren(2);
            auto* frame = cell->AddComponent<GameTokenFrame>();
            frame->Setup(x, z);
            if (x % 2 != z % 2) {
                auto* renderer = cell->AddComponent<SpriteRenderer>();
                renderer->Sprite = background;
                _backgrounds.push_back(renderer);
            }
            Frames[z][x] = frame;
        }
    }
}

FrameController::~FrameController() = default;

GameTokenFrame* FrameController::Frame(int x, int z) const {
    if (x < 0 || x >= MaxSize || z < 0 || z >= MaxSize) return nullptr;
    return Frames[z][x];
}

GameToken* FrameController::TokenAt(int x, int z) const {
    return Contains(x, z) ? Frames[z][x]->Token : nullptr;
}

void FrameController::ResizeWorld(int levelSizeX, int levelSizeZ) {
    LengthX = levelSizeX;
    LengthZ = levelSizeZ;
    _alphaAnimation->ClearObjects();
    for (auto* background : _backgrounds) {
        background->Color = engine::Color{1, 1, 1, 0};
        _alphaAnimation->AddObjectToAnimate(background);
    }
    // All 64 cells are visited, not just the new level's, so tokens left from a larger level go
    // back to the pool too.
    for (int z = 0; z < MaxSize; ++z) {
        for (int x = 0; x < MaxSize; ++x) {
            auto* frame = Frames[z][x];
            if (auto* token = frame->Token) {
                if (token->IsStarGameToken && token->StarMark)
                    token->StarMark->SceneObject().SetActive(false);
                token->Recycle();
            }
            frame->SceneObject().SetActive(x < levelSizeX && z < levelSizeZ);
        }
    }
}

void FrameController::RescaleWorld() {
    if (LengthX <= 0 || LengthZ <= 0) return;
    // Whole pixels available per cell in the tighter direction; the check above keeps a zero
    // length out of the divisions.
    const int cellPixels = std::min(Config::MaxWidth / LengthX, Config::MaxHeight / LengthZ);
    // Cells shrink but are not enlarged: with a 200 pixel picture, 150 pixels per cell give 0.75
    // and 250 give 1.
    const float s = std::min(1.0f, float(cellPixels) / _frameTextureSize);
    const float d = FramesDistance;
    auto& world = _gameWorld->Transform();
    // Puts the middle of the level at the centre: with d = 2, s = 1 and five columns, x is 1 - 5 =
    // -4, so cell centres run from -4 to 4.
    world.LocalPosition = {s * (d / 2 - LengthX * d / 2),
                           s * (d / 2 - LengthZ * d / 2) + Config::GameWorldVerticalOffset, 1};
    world.LocalScale = {s, s, 1};
    CurrentScale = s;
}

void FrameController::SelectGameTokensInRow(int x, int z, std::vector<GameToken*>& list) const {
    list.clear();
    if (!Contains(x, z)) return;
    // Within one row, same colour means same column parity: x = 3 in a row of six gives columns 1,
    // 3 and 5. An empty cell adds a null entry.
    for (int column = x % 2; column < LengthX; column += 2) list.push_back(Frames[z][column]->Token);
}

void FrameController::SelectGameTokensInColumn(int x, int z, std::vector<GameToken*>& list) const {
    list.clear();
    if (!Contains(x, z)) return;
    for (int row = z % 2; row < LengthZ; row += 2) list.push_back(Frames[row][x]->Token);
}

void FrameController::SetNextFaceState() {
    for (int z = 0; z < LengthZ; ++z)
        for (int x = 0; x < LengthX; ++x)
            if (auto* token = Frames[z][x]->Token) token->SetNextFaceState();
}

void FrameController::Show(CustomAnimator* animator) {
    // Backgrounds are registered in ResizeWorld alone, so the list must outlast this fade for Hide
    // to use it.
    _alphaAnimation->PersistObjects = true;
    _alphaAnimation->Reversed = false;
    animator->AddAnimationJob(_alphaAnimation.get());
}

// Runs the same animation backwards and lets go of the backgrounds afterwards; ResizeWorld
// registers them again.
void FrameController::Hide(CustomAnimator* animator) {
    _alphaAnimation->PersistObjects = false;
    _alphaAnimation->Reversed = true;
    animator->AddAnimationJob(_alphaAnimation.get());
}
