/*
 * Compares a level button's place on the screen with limits set in Start and switches the button's
 * children when it crosses one.
 */
#include "ui/menu/MapIcon.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

using namespace engine;

void MapIcon::Start() {
    _left = -Margin;
    _right = _screenWidth + Margin;
}

void MapIcon::Update() {
    engine::SceneObject& level = SceneObject();
    engine::SceneObject* map = level.Parent();
    if (!map || level.ChildCount() == 0) return;
    auto* mapRect = map->GetComponent<engine::LayoutRect>();
    auto* ownRect = level.GetComponent<engine::LayoutRect>();
    float mapX = mapRect ? mapRect->AnchoredPosition.X : 0;
    float ownX = ownRect ? ownRect->AnchoredPosition.X : level.Transform().LocalPosition.X;
    // A map scrolled to -3000 with a button at 3500 puts it at 500 on the screen.
    float x = mapX + ownX;
    bool visible = _left < x && x < _right;
    // The first child speaks for all, so frames without a change touch nothing. This object itself
    // stays active to keep checking.
    if (visible == level.GetChild(0)->ActiveSelf()) return;
    for (int i = 0; i < level.ChildCount(); ++i) level.GetChild(i)->SetActive(visible);
}
