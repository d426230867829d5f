#pragma once
// A text element whose line of glyphs bends along a circular arc: the arched titles of the donation
// screen and the game-over panel. Angle is the arc the whole line spans (positive: an arch).
#include <cstdint>

#include "engine/ui/Text.h"

class CurvedText : public engine::Text {
public:
    int32_t Angle = 45;
    float LetterSpacing = 1;
    float Scale = 1;

protected:
    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
};
