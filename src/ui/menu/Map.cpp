/*
 * Moves the wide map picture by writing its anchored position for scrolling and its anchors for
 * its place in the ring of screens. The constructor works out the range of x from the widths: 0
 * shows the left end, a negative limit the right end. Drags are clamped to that range directly,
 * while button scrolling runs one reused animation through the shared animator. With no picture,
 * the scrolls to an end still call back, so that a change of screen can go on.
 */
#include "ui/menu/Map.h"

#include <algorithm>
#include <limits>

#include "animation/AnchoredPositionAnimation.h"
#include "animation/CustomAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "services/Config.h"
#include "services/L10n.h"

using namespace engine;

namespace UI {

namespace {
// The smallest positive float vanishes when added to an ordinary non-zero position, so the end
// tests are in effect exact. Clamping and placing write the exact end values, which the tests then
// match.
constexpr float Slack = std::numeric_limits<float>::denorm_min();
}

Map::Map(CustomAnimator* animator, LayoutRect* map, float canvasWidth, float currentLevelPosition)
    : _map(map), _animator(animator) {
    float mapWidth = map ? map->SizeDelta.X : 0;
    // A picture narrower than the screen does not scroll at all.
    _rightmostPosition = std::min(0.0f, -(mapWidth - canvasWidth));
    // Picture 5000 wide, canvas 2000: the right limit is -3000. A level at 1500 gives 500 - 1500 =
    // -1000; one at 300 gives 200, cut to 0; one at 4800 gives -4300, cut to -3000.
    _resetPosition = std::min(0.0f, std::max(_rightmostPosition, 0.25f * canvasWidth - currentLevelPosition));
    _positionAnimation =
        std::make_unique<AnchoredPositionAnimation>(map, Easing::EaseInOutCubic, ScrollDuration);
    Deactivate();
}

Map::~Map() = default;

std::string Map::GetName() {
    return L10n::_("Your Story");
}

// An anchor step of 1 is one width of the parent: -1 lies to the left of the view, 0 in it, 1 to
// the right.
void Map::Place(float x, float anchor) {
    if (!_map) return;
    _map->SceneObject().SetActive(true);
    _map->AnchoredPosition = {x, 0};
    _map->AnchorMin = _map->AnchorMax = {anchor, 0};
}

// Waits scrolled to its right end, so the part next to the visible screen slides in first; SetNext
// does the same with the left end.
void Map::SetPrev() {
    Place(_rightmostPosition, -1);
}

void Map::SetCurrent() {
    Place(_resetPosition, 0);
}

void Map::SetNext() {
    Place(0, 1);
}

void Map::Deactivate() {
    if (_map) _map->SceneObject().SetActive(false);
}

// The callback is replaced on each use, even by an empty one, so that a plain reset cannot run the
// callback of an earlier screen change.
void Map::ScrollTo(float x, std::function<void()> callback) {
    _positionAnimation->SetTarget({x, 0});
    _positionAnimation->SetCallback(std::move(callback));
    _animator->AddAnimationJob(_positionAnimation.get());
}

void Map::ScrollReset() {
    ScrollTo(_resetPosition, nullptr);
}

void Map::ScrollRight(std::function<void()> callback) {
    if (!_map || _map->AnchoredPosition.X <= _rightmostPosition + Slack) {
        if (callback) callback();
        return;
    }
    ScrollTo(_rightmostPosition, std::move(callback));
}

void Map::ScrollLeft(std::function<void()> callback) {
    if (!_map || _map->AnchoredPosition.X >= _leftmostPosition - Slack) {
        if (callback) callback();
        return;
    }
    ScrollTo(0, std::move(callback));
}

void Map::HandleDragStart() {
    if (_map) _dragStartPositionX = _map->AnchoredPosition.X;
}

void Map::HandleDrag(Vector2 dragVector) {
    if (!_map) return;
    float x =
        std::max(_rightmostPosition, std::min(_leftmostPosition, _map->AnchoredPosition.X + dragVector.X));
    _map->AnchoredPosition = {x, 0};
}

// All three conditions are needed: the drag began at the end, its last movement was a flick
// outward, and the picture is still at that end. Scrolling to the end within one drag therefore
// does not change the screen.
int Map::HandleDragEnd(Vector2 dragVector) {
    if (!_map) return 0;
    float x = _map->AnchoredPosition.X;
    if (_dragStartPositionX >= _leftmostPosition - Slack && dragVector.X > Config::MenuDragToChangeScreen &&
        x >= _leftmostPosition - Slack)
        return -1;
    if (_dragStartPositionX <= _rightmostPosition + Slack && dragVector.X < -Config::MenuDragToChangeScreen &&
        x <= _rightmostPosition + Slack)
        return 1;
    return 0;
}

}  // namespace UI
