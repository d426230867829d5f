/*
 * Turns a drag into a direction, and the direction into the tokens that move, the neighbours
 * opposite them and the offset to draw. DirectionChanged sets the state that the other methods
 * read, so it must run first; after Reset they select nothing. The first drag may choose any of
 * the four directions, later ones only flip along the same axis until the next Reset.
 */
#include "board/DirectionHandler.h"

#include <algorithm>
#include <cmath>

#include "board/FrameController.h"

using engine::Vector3;

DirectionHandler::Direction DirectionHandler::DetectInitialDirection(Vector3 mouseDrag) {
    // With X passed first the angle is measured from north towards east: (0, 1) gives 0 and (1, 0)
    // gives about 1.57, which is east.
    const float a = std::atan2(mouseDrag.X, mouseDrag.Y);
    if (a <= -threePiDivFour || a >= threePiDivFour) return Direction::SOUTH;
    // The ranges share their borders, so the order of tests settles exact diagonals: (1, 1) is
    // north and (1, -1) is south, never east. A drag of (0, 0) also counts as north.
    if (a >= -piDivFour && a <= piDivFour) return Direction::NORTH;
    if (a >= piDivFour && a <= threePiDivFour) return Direction::EAST;
    if (a >= -threePiDivFour && a <= -piDivFour) return Direction::WEST;
    // The ranges cover every angle, so this is reached only when a component is not a number.
    return Direction::NONE;
}

// Looks only at the locked axis: once north, a drag of (5, 0.1) stays north. Exactly 0 on that
// axis gives south or west.
DirectionHandler::Direction DirectionHandler::DetectRestrictedDirection(Vector3 mouseDrag) const {
    switch (_direction) {
        case Direction::NORTH:
        case Direction::SOUTH:
            return mouseDrag.Y > 0 ? Direction::NORTH : Direction::SOUTH;
        case Direction::EAST:
        case Direction::WEST:
            return mouseDrag.X > 0 ? Direction::EAST : Direction::WEST;
        case Direction::NONE:
            break;
    }
    return Direction::NONE;
}

bool DirectionHandler::DirectionChanged(Vector3 currentMouseDrag) {
    Direction candidate;
    if (_direction == Direction::NONE) {
        candidate = DetectInitialDirection(currentMouseDrag);
        if (candidate == Direction::NONE) return false;
    } else {
        candidate = DetectRestrictedDirection(currentMouseDrag);
    }
    // Once an axis is locked, true means that the drag crossed over to the opposite side, such as
    // north to south.
    const bool changed = candidate != _direction;
    _direction = candidate;
    return changed;
}

// A vertical drag moves a whole row and a horizontal one a whole column; x is the column, z the
// row.
void DirectionHandler::SelectGameTokenFrames(int x, int z, std::vector<GameToken*>& list) const {
    switch (_direction) {
        case Direction::NORTH:
        case Direction::SOUTH:
            _frameController->SelectGameTokensInRow(x, z, list);
            break;
        case Direction::EAST:
        case Direction::WEST:
            _frameController->SelectGameTokensInColumn(x, z, list);
            break;
        case Direction::NONE:
            break;
    }
}

// The neighbour's index is not checked against the grid here: dragging west from column 0 asks for
// column -1.
void DirectionHandler::SelectOppositeGameTokenFrames(int x, int z, std::vector<GameToken*>& list) const {
    switch (_direction) {
        case Direction::NORTH:
            _frameController->SelectGameTokensInRow(x, z + 1, list);
            break;
        case Direction::SOUTH:
            _frameController->SelectGameTokensInRow(x, z - 1, list);
            break;
        case Direction::EAST:
            _frameController->SelectGameTokensInColumn(x + 1, z, list);
            break;
        case Direction::WEST:
            _frameController->SelectGameTokensInColumn(x - 1, z, list);
            break;
        case Direction::NONE:
            break;
    }
}

// Drops the movement across the axis and caps the rest on the direction's own side only: east with
// (1.4, 0.2) and a maximum of 1 gives (1, 0, -3). Without a direction the drag comes back
// unchanged, z included.
Vector3 DirectionHandler::GetGameTokenFramePositionChange(Vector3 dragVector, float maxValue) const {
    switch (_direction) {
        case Direction::NORTH:
            return {0, std::min(dragVector.Y, maxValue), -3};
        case Direction::EAST:
            return {std::min(dragVector.X, maxValue), 0, -3};
        case Direction::SOUTH:
            return {0, std::max(dragVector.Y, -maxValue), -3};
        case Direction::WEST:
            return {std::max(dragVector.X, -maxValue), 0, -3};
        case Direction::NONE:
            break;
    }
    return dragVector;
}

Vector3 DirectionHandler::DirectionVector() const {
    switch (_direction) {
        case Direction::NORTH:
            return {0, 1, 0};
        case Direction::EAST:
            return {1, 0, 0};
        case Direction::SOUTH:
            return {0, -1, 0};
        case Direction::WEST:
            return {-1, 0, 0};
        case Direction::NONE:
            break;
    }
    return {0, 0, 0};
}
