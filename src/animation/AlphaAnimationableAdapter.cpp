/*
 * Forwards colour and alpha to whichever element the adapter was built on, choosing by which
 * pointer is set. Built on null it has neither: reads give white with alpha 0, and writes do
 * nothing.
 */
#include "animation/AlphaAnimationableAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

AlphaAnimationableAdapter::AlphaAnimationableAdapter(engine::Image* image)
    : _gameObject(image ? &image->SceneObject() : nullptr), _image(image) {}

AlphaAnimationableAdapter::AlphaAnimationableAdapter(engine::CanvasGroup* canvasGroup)
    : _gameObject(canvasGroup ? &canvasGroup->SceneObject() : nullptr), _canvasGroup(canvasGroup) {}

engine::Color AlphaAnimationableAdapter::color() const {
    if (_image) return _image->Color;
    return {1, 1, 1, alpha()};
}

// An image takes all four channels, so a caller that wants to keep its tint uses SetAlpha instead.
void AlphaAnimationableAdapter::SetColor(engine::Color color) {
    if (_image)
        _image->Color = color;
    else if (_canvasGroup)
        _canvasGroup->Alpha = color.A;
}

float AlphaAnimationableAdapter::alpha() const {
    if (_image) return _image->Color.A;
    return _canvasGroup ? _canvasGroup->Alpha : 0;
}

// Touches only the alpha, leaving an image's red, green and blue as they are.
void AlphaAnimationableAdapter::SetAlpha(float alpha) {
    if (_image)
        _image->Color.A = alpha;
    else if (_canvasGroup)
        _canvasGroup->Alpha = alpha;
}
