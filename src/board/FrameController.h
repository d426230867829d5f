#pragma once
// The board grid: 64 cells made once under the game world, of which the current level's LengthX by
// LengthZ are active; scales and centres the world to fit the screen and answers the row and column
// selections that moves are built from. Owned by the Board, lives as long as the level scene.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine
class GameToken;
class GameTokenFrame;
class CustomAnimator;
class SpriteAlphaAnimation;

class FrameController {
public:
    static constexpr int MaxSize = 8;

    explicit FrameController(engine::SceneObject* gameWorld);
    ~FrameController();
    FrameController(const FrameController&) = delete;
    FrameController& operator=(const FrameController&) = delete;

    // Empties every cell (recycling its token), shows only the level's cells and makes every drawn
    // background transparent, ready for Show.
    void ResizeWorld(int levelSizeX, int levelSizeZ);
    void RescaleWorld();
    // The tokens of the cells of (x, z)'s colour in row z (column x), in increasing order; empty when
    // (x, z) is outside the level.
    void SelectGameTokensInRow(int x, int z, std::vector<GameToken*>& list) const;
    void SelectGameTokensInColumn(int x, int z, std::vector<GameToken*>& list) const;
    // Tokens whose committed face is CausedIsolation ask to return to Default.
    void SetNextFaceState();
    void Show(CustomAnimator* animator);
    void Hide(CustomAnimator* animator);

    float ScaledFramesDistance() const { return FramesDistance * CurrentScale; }
    bool Contains(int x, int z) const { return x >= 0 && x < LengthX && z >= 0 && z < LengthZ; }
    // The cell (x, z), or none outside the 8 by 8 grid.
    GameTokenFrame* Frame(int x, int z) const;
    // The token in cell (x, z) of the level, or none outside the level or for an empty cell.
    GameToken* TokenAt(int x, int z) const;
    engine::SceneObject* GameWorld() const { return _gameWorld; }

    float FramesDistance = 2;
    float CurrentScale = 1;
    // Frames[z][x]: row first, then column.
    std::array<std::array<GameTokenFrame*, MaxSize>, MaxSize> Frames{};
    int32_t LengthX = 0;
    int32_t LengthZ = 0;

private:
    float _frameTextureSize = 200;
    engine::SceneObject* _gameWorld;
    std::unique_ptr<SpriteAlphaAnimation> _alphaAnimation;
    // The drawn backgrounds (cells of odd x + z), so resizing needs no lookups.
    std::vector<engine::SpriteRenderer*> _backgrounds;
};
