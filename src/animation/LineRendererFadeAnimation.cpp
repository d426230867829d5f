/*
 * Gives a line one uniform colour whose alpha follows the curve. SetOpacities must come before the
 * run to have its values used from the first frame; begin, step and end all write through Apply.
 */
#include "animation/LineRendererFadeAnimation.h"

#include "engine/render/LineRenderer.h"

LineRendererFadeAnimation::LineRendererFadeAnimation(engine::LineRenderer* lineElement, EasingFunc easingFunc,
                                                     float duration)
    : AnimationJob(duration), _line(lineElement), _easingFunc(easingFunc) {}

void LineRendererFadeAnimation::SetOpacities(float initialOpacity, float targetOpacity,
                                             engine::Color referenceColor) {
    _initialOpacity = initialOpacity;
    _targetOpacity = targetOpacity;
    _referenceColor = referenceColor;
}

void LineRendererFadeAnimation::Apply(float alpha) {
    // The one null check that covers all three callbacks.
    if (!_line) return;
    const engine::Color c{_referenceColor.R, _referenceColor.G, _referenceColor.B, alpha};
    _line->StartColor = c;
    _line->EndColor = c;
}
