#pragma once
// Something whose alpha a fade can animate while its red, green and blue stay: an image or a whole
// panel (canvas group). Fades hold these by pointer or, through AlphaAnimationableAdapter, by value.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

class IAlphaAnimationable {
public:
    virtual ~IAlphaAnimationable() = default;

    virtual engine::Color color() const = 0;
    virtual void SetColor(engine::Color color) = 0;
    virtual engine::SceneObject* gameObject() const = 0;
    virtual float alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};
