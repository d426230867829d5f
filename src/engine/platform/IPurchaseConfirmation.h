#pragma once
// How a store without a payment sheet of its own (the desktop's local store) puts a purchase to the
// player: the game draws the question and answers. Owned by whoever draws it, which attaches it with
// IPurchaseService::SetConfirmation while it can be shown and detaches it before it goes.
#include <functional>

#include "engine/platform/IPurchaseService.h"

namespace engine {

class IPurchaseConfirmation {
public:
    using Answer = std::function<void(bool confirmed)>;

    virtual ~IPurchaseConfirmation() = default;
    // Shows the question for the product. answer is called once: true when the player confirms, false
    // when they cancel or the question goes away unanswered.
    virtual void Ask(const IPurchaseService::Product& product, Answer answer) = 0;
};

}  // namespace engine
