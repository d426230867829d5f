#pragma once
// Settings for a whole subtree of the interface: alpha multiplies down the tree, interactable and
// blocksRaycasts are and-ed down it. Owned by its scene object.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    void Awake() override;

    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;
};

}  // namespace engine
