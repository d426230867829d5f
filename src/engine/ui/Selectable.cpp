/*
 * Decides whether a control reacts, from its own flag and the enabled canvas groups on its object
 * and upwards, and makes the current event system forget it on destruction.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

Selectable::~Selectable() {
    if (EventSystem* es = EventSystem::Current()) es->Forget(this);
}

void Selectable::Awake() {
    if (!TargetGraphic) TargetGraphic = SceneObject().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    if (!Interactable) return false;
    for (const engine::SceneObject* o = &SceneObject(); o; o = o->Parent())
        if (auto* g = o->GetComponent<engine::CanvasGroup>(); g && g->Enabled) {
            if (!g->Interactable) return false;
            // This group's own flag has already counted; only the groups above are skipped.
            if (g->IgnoreParentGroups) break;
        }
    return true;
}

}  // namespace engine
