#pragma once
// Base of the interface controls that take the pointer (Button, InputField): whether it reacts, and the
// press/release calls the EventSystem makes. Owned by its scene object.
#include "engine/core/Component.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour {
public:
    bool Interactable = true;
    Graphic* TargetGraphic = nullptr;

    ~Selectable() override;
    void Awake() override;
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;

    virtual void OnPointerDown() {}
    // inside: released over this control, which was the one pressed.
    virtual void OnPointerUp(bool inside) { (void)inside; }
};

}  // namespace engine
