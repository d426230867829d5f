/*
 * Connects the donation screen to a purchase service that answers through callbacks. Construction
 * registers one product per configured amount and starts the initialisation; InitiatePurchase then
 * either shows a message or hands a purchase to the service, and the answer comes back through
 * ProcessPurchase or OnPurchaseFailed. One flag opens the way to buying once the service is ready,
 * another is held from the service call until its answer. The lambdas given to the service check a
 * weak token before they touch this object.
 */
#include "ui/menu/IAPManager.h"

#include "engine/core/Log.h"
#include "engine/platform/IPurchaseConfirmation.h"
#include "services/Config.h"
#include "services/L10n.h"
#include "services/Settings.h"
#include "ui/menu/PwywController.h"

using engine::IPurchaseService;

IAPManager::IAPManager(PwywController* screen, IPurchaseService& service,
                       engine::IPurchaseConfirmation* confirmation)
    : _screen(screen), _service(service), _confirmation(confirmation) {
    // Products and confirmation are in place before Initialize, so a service that answers at once
    // already has both.
    for (int i = 0; i < int(Config::PwywOptions.size()); ++i)
        _service.AddProduct(ProductId(i), IPurchaseService::ProductType::Consumable);
    if (_confirmation) _service.SetConfirmation(_confirmation);
    // Captured weakly: a shared copy would keep the token alive past the destructor, and the
    // expiry checks would never succeed.
    std::weak_ptr<bool> alive = _alive;
    _service.Initialize(
        [this, alive] {
            if (!alive.expired()) OnInitialized();
        },
        [this, alive](const std::string& reason) {
            if (!alive.expired()) OnInitializeFailed(reason);
        });
}

IAPManager::~IAPManager() {
    _alive.reset();
    if (_confirmation) _service.SetConfirmation(nullptr);
}

std::string IAPManager::ProductId(int amountIndex) {
    if (amountIndex < 0 || amountIndex >= int(Config::PwywOptions.size())) return "";
    // Adding one cent reaches the next dollar for prices ending in 99; 450 would give 451 / 100 =
    // 4.
    return Config::DonationProductPrefix + std::to_string((Config::PwywOptions[amountIndex] + 1) / 100);
}

void IAPManager::InitiatePurchase(int value) {
    if (!IsInitialized()) {
        _screen->SetError(L10n::_("Donation system couldn't be initialized.\nPlease try again later."));
        return;
    }
    // The first press is on its way; a second one must not buy twice.
    if (_purchasing) return;
    std::string id = ProductId(value);
    const IPurchaseService::Product* product = id.empty() ? nullptr : _service.FindProduct(id);
    if (!product || !product->AvailableToPurchase) {
        _screen->SetError(L10n::_("Donation failed. Please try again later."));
        return;
    }
    // Set before the call: if the service answered inside Purchase, setting it afterwards would
    // overwrite the answer's false and block later purchases.
    _purchasing = true;
    std::weak_ptr<bool> alive = _alive;
    _service.Purchase(
        id,
        [this, alive](const IPurchaseService::Product& purchase) {
            if (!alive.expired()) return ProcessPurchase(purchase);
            // The money has moved even though the player has left the scene: the game remembers it.
            engine::Log::Info("Donation completed after the donation scene was left: " + purchase.Id);
            Settings::Pay();
        },
        [this, alive](const IPurchaseService::Product& product, const std::string& reason) {
            if (!alive.expired()) OnPurchaseFailed(product, reason);
        });
}

void IAPManager::OnInitialized() {
    _initialized = true;
}

void IAPManager::OnInitializeFailed(const std::string& reason) {
    engine::Log::Warning("Donation system initialization failed: " + reason);
}

void IAPManager::ProcessPurchase(const IPurchaseService::Product& purchase) {
    _purchasing = false;
    engine::Log::Info("Donation completed: " + purchase.Id);
    _screen->DidPay();
}

void IAPManager::OnPurchaseFailed(const IPurchaseService::Product& product, const std::string& reason) {
    _purchasing = false;
    _screen->SetError(L10n::_("Donation has failed, please try again"));
    engine::Log::Warning("Donation of " + product.Id + " failed: " + reason);
}
