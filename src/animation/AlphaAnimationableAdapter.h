#pragma once
// Lets a fade treat an image and a canvas group alike. A canvas group has no colour of its own: it
// reports white with its alpha and takes only the alpha of a colour it is given. A small value that
// points at its element; whoever holds it (usually an ImageAlphaAnimation) keeps it as long as needed.
#include "animation/IAlphaAnimationable.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class AlphaAnimationableAdapter : public IAlphaAnimationable {
public:
    explicit AlphaAnimationableAdapter(engine::Image* image);
    explicit AlphaAnimationableAdapter(engine::CanvasGroup* canvasGroup);

    engine::Color color() const override;
    void SetColor(engine::Color color) override;
    engine::SceneObject* gameObject() const override { return _gameObject; }
    float alpha() const override;
    void SetAlpha(float alpha) override;

private:
    engine::SceneObject* _gameObject = nullptr;
    engine::Image* _image = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
};
