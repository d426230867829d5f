#pragma once
// The donation scene's side of the platform's purchase service: registers the four donation products
// in the order of the amounts, initialises the service, buys the product of the chosen amount and turns
// the service's answers into the scene's thanks or its messages. At most one purchase runs at a time.
// Owned by PwywController; answers that arrive after it is gone (the scene was left) change nothing on
// the screen, but a purchase that completes then is still remembered as paid.
#include <memory>
#include <string>

#include "engine/platform/IPurchaseService.h"

namespace engine {
class IPurchaseConfirmation;
}
class PwywController;

class IAPManager {
public:
    // confirmation: what the service asks before it takes the money, when it asks at all; detached again
    // when the manager goes.
    IAPManager(PwywController* screen, engine::IPurchaseService& service,
               engine::IPurchaseConfirmation* confirmation = nullptr);
    ~IAPManager();
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

    // The product of amount index i: the prefix followed by the amount in whole dollars, rounded up
    // (99 cents → 1, 499 → 5); empty for an index out of range.
    static std::string ProductId(int amountIndex);

    bool IsInitialized() const { return _initialized; }
    bool Purchasing() const { return _purchasing; }
    // Buys the product of the amount index, or shows why it cannot.
    void InitiatePurchase(int value);

    // The service's answers.
    void OnInitialized();
    void OnInitializeFailed(const std::string& reason);
    void ProcessPurchase(const engine::IPurchaseService::Product& purchase);
    void OnPurchaseFailed(const engine::IPurchaseService::Product& product, const std::string& reason);

private:
    PwywController* _screen;
    engine::IPurchaseService& _service;
    engine::IPurchaseConfirmation* _confirmation;
    bool _initialized = false;
    bool _purchasing = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
