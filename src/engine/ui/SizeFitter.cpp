#include "engine/ui/SizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"

namespace engine {

void SizeFitter::Awake() {
    LayoutRect* r = gameObject().GetComponent<LayoutRect>();
    if (!r) r = gameObject().AddComponent<LayoutRect>();
    r->AttachFitter(this);
}

void SizeFitter::Apply(Vector2 parentSize) {
    LayoutRect* r = gameObject().GetComponent<LayoutRect>();
    if (!r) return;
    Graphic* g = r->graphic();
    auto* text = dynamic_cast<Text*>(g);
    auto* image = dynamic_cast<Image*>(g);
    if (!text && !image) return;
    // The rectangle's size is (anchor span * parent) + sizeDelta; with point anchors sizeDelta is the size.
    // Width first: the preferred height of a wrapping text depends on it.
    Vector2 span = Vector2::Scale(parentSize, r->anchorMax - r->anchorMin);
    float width = span.x + r->sizeDelta.x;
    if (horizontalFit == FitMode::PreferredSize) {
        float w = text ? text->preferredWidth() : image->preferredWidth();
        r->sizeDelta.x = w - span.x;
        width = w;
    }
    if (verticalFit == FitMode::PreferredSize) {
        float h = text ? text->PreferredHeightForWidth(width) : image->preferredHeight();
        r->sizeDelta.y = h - span.y;
    }
}

}  // namespace engine
