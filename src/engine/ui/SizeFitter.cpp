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

void SizeFitter::Apply() {
    LayoutRect* r = gameObject().GetComponent<LayoutRect>();
    if (!r) return;
    Graphic* g = r->graphic();
    auto* text = dynamic_cast<Text*>(g);
    auto* image = dynamic_cast<Image*>(g);
    if (!text && !image) return;
    // The rectangle's size is (anchor span * parent) + sizeDelta; with point anchors sizeDelta is the size.
    // Width first: the preferred height of a wrapping text depends on it.
    float width = r->cachedRect().width;
    if (horizontalFit == FitMode::PreferredSize) {
        float w = text ? text->preferredWidth() : image->preferredWidth();
        float span = r->cachedRect().width - r->sizeDelta.x;
        r->sizeDelta.x = w - span;
        width = w;
    }
    if (verticalFit == FitMode::PreferredSize) {
        float h = text ? text->PreferredHeightForWidth(width) : image->preferredHeight();
        float span = r->cachedRect().height - r->sizeDelta.y;
        r->sizeDelta.y = h - span;
    }
}

}  // namespace engine
