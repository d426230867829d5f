#pragma once
// Hides a level button of the map while it is far off-screen, so a map of many levels draws only the
// few in view: the button's children are switched off 200 units beyond either edge of the screen and
// back on when they scroll near. A behaviour on every level object of the map; the object owns it.
#include "engine/core/Component.h"

class MapIcon : public engine::Behaviour {
public:
    static constexpr float Margin = 200;

    // The width of the screen the map scrolls across, in canvas units.
    explicit MapIcon(float screenWidth) : _screenWidth(screenWidth) {}

    void Start() override;
    void Update() override;

    float Left() const { return _left; }
    float Right() const { return _right; }

private:
    float _screenWidth;
    float _left = -Margin;
    float _right = 0;
};
