#include "animation/AlphaAnimationableAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

AlphaAnimationableAdapter::AlphaAnimationableAdapter(engine::Image* image)
    : _gameObject(image ? &image->gameObject() : nullptr), _image(image) {}

AlphaAnimationableAdapter::AlphaAnimationableAdapter(engine::CanvasGroup* canvasGroup)
    : _gameObject(canvasGroup ? &canvasGroup->gameObject() : nullptr), _canvasGroup(canvasGroup) {}

engine::Color AlphaAnimationableAdapter::color() const {
    if (_image) return _image->color;
    return {1, 1, 1, alpha()};
}

void AlphaAnimationableAdapter::SetColor(engine::Color color) {
    if (_image)
        _image->color = color;
    else if (_canvasGroup)
        _canvasGroup->alpha = color.a;
}

float AlphaAnimationableAdapter::alpha() const {
    if (_image) return _image->color.a;
    return _canvasGroup ? _canvasGroup->alpha : 0;
}

void AlphaAnimationableAdapter::SetAlpha(float alpha) {
    if (_image)
        _image->color.a = alpha;
    else if (_canvasGroup)
        _canvasGroup->alpha = alpha;
}
