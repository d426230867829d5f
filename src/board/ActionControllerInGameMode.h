#pragma once
// The action controller of game mode: presses and drags become moves; clicks do nothing.
#include "board/ActionControllerBase.h"

class ActionControllerInGameMode final : public ActionControllerBase {
public:
    using ActionControllerBase::ActionControllerBase;
};
