#pragma once
// Turns a drag into one of four directions (locked to its axis once chosen) and knows which cells each
// direction selects. Owned by the GameTokenSwitcher.
#include <vector>

#include "engine/core/Math.h"

class FrameController;
class GameToken;

class DirectionHandler {
public:
    // North is increasing row (up the screen), east increasing column. NONE is the game's "NULL"
    // direction (that name is taken by the C library).
    enum class Direction { NONE = 0, NORTH = 1, EAST = 2, SOUTH = 3, WEST = 4 };

    static constexpr float piDivFour = 0.7853982f;
    static constexpr float threePiDivFour = 2.3561945f;

    explicit DirectionHandler(FrameController* frameController) : _frameController(frameController) {}

    void Reset() { _direction = Direction::NONE; }
    static Direction DetectInitialDirection(engine::Vector3 mouseDrag);
    Direction DetectRestrictedDirection(engine::Vector3 mouseDrag) const;
    // Updates the direction from the drag; true when it changed (the first detection always is).
    bool DirectionChanged(engine::Vector3 currentMouseDrag);
    void SelectGameTokenFrames(int x, int z, std::vector<GameToken*>& list) const;
    void SelectOppositeGameTokenFrames(int x, int z, std::vector<GameToken*>& list) const;
    // The drag along the direction, at most maxValue, with z = -3.
    engine::Vector3 GetGameTokenFramePositionChange(engine::Vector3 dragVector, float maxValue) const;

    Direction CurrentDirection() const { return _direction; }
    engine::Vector3 DirectionVector() const;

private:
    FrameController* _frameController;
    Direction _direction = Direction::NONE;
};
