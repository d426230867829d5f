#include "engine/ui/SizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"

namespace engine {

void SizeFitter::Awake() {
    LayoutRect* r = SceneObject().GetComponent<LayoutRect>();
    if (!r) r = SceneObject().AddComponent<LayoutRect>();
    r->AttachFitter(this);
}

void SizeFitter::Apply(Vector2 parentSize) {
    LayoutRect* r = SceneObject().GetComponent<LayoutRect>();
    if (!r) return;
    Graphic* g = r->Graphic();
    auto* text = dynamic_cast<Text*>(g);
    auto* image = dynamic_cast<Image*>(g);
    if (!text && !image) return;
    // The rectangle's size is (anchor span * parent) + SizeDelta; with point anchors SizeDelta is the size.
    // Width first: the preferred height of a wrapping text depends on it.
    Vector2 span = Vector2::Scale(parentSize, r->AnchorMax - r->AnchorMin);
    float width = span.X + r->SizeDelta.X;
    if (HorizontalFit == FitMode::PreferredSize) {
        float w = text ? text->PreferredWidth() : image->PreferredWidth();
        r->SizeDelta.X = w - span.X;
        width = w;
    }
    if (VerticalFit == FitMode::PreferredSize) {
        float h = text ? text->PreferredHeightForWidth(width) : image->PreferredHeight();
        r->SizeDelta.Y = h - span.Y;
    }
}

}  // namespace engine
