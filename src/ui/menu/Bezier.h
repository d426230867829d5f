#pragma once
// One cubic Bézier curve by its four control points: the point and the first derivative at a parameter
// in [0, 1] (clamped). Static helpers of the map's path.
#include "engine/core/Math.h"

class Bezier {
public:
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                    engine::Vector3 p3, float t);
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                              engine::Vector3 p3, float t);
};
