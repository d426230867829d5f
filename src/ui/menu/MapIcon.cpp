#include "ui/menu/MapIcon.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

using namespace engine;

void MapIcon::Start() {
    _left = -Margin;
    _right = _screenWidth + Margin;
}

void MapIcon::Update() {
    SceneObject& level = gameObject();
    SceneObject* map = level.parent();
    if (!map || level.childCount() == 0) return;
    auto* mapRect = map->GetComponent<LayoutRect>();
    auto* ownRect = level.GetComponent<LayoutRect>();
    float mapX = mapRect ? mapRect->anchoredPosition.x : 0;
    float ownX = ownRect ? ownRect->anchoredPosition.x : level.transform().localPosition.x;
    float x = mapX + ownX;
    bool visible = _left < x && x < _right;
    if (visible == level.GetChild(0)->activeSelf()) return;
    for (int i = 0; i < level.childCount(); ++i) level.GetChild(i)->SetActive(visible);
}
