/*
 * Attaches the group to its object's LayoutRect, added if absent, because Canvas looks groups up
 * there.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

void CanvasGroup::Awake() {
    LayoutRect* r = SceneObject().GetComponent<LayoutRect>();
    if (!r) r = SceneObject().AddComponent<LayoutRect>();
    r->AttachGroup(this);
}

}  // namespace engine
