#pragma once
// The platform's in-app purchase service as the game uses it: register consumable products, initialise,
// look a product up, buy it. Every answer comes later, through the given callbacks, on the main thread
// (delivered by Update, which the Application calls once per frame). Owned by PlatformServices.
#include <functional>
#include <string>

namespace engine {

class IPurchaseService {
public:
    enum class ProductType { Consumable, NonConsumable };
    struct Product {
        std::string Id;
        ProductType Type = ProductType::Consumable;
        // The store's localised price, e.g. "$0.99".
        std::string PriceText;
        bool AvailableToPurchase = true;
    };
    using InitializedCallback = std::function<void()>;
    using FailedCallback = std::function<void(const std::string& reason)>;
    using PurchasedCallback = std::function<void(const Product& product)>;
    using PurchaseFailedCallback = std::function<void(const Product& product, const std::string& reason)>;

    virtual ~IPurchaseService() = default;

    // Before Initialize. priceText is what a store without its own catalogue shows (the desktop store).
    virtual void AddProduct(const std::string& id, ProductType type, const std::string& priceText = "") = 0;
    // Exactly one of the callbacks is called, on a later frame.
    virtual void Initialize(InitializedCallback onInitialized, FailedCallback onFailed) = 0;
    virtual bool IsInitialized() const = 0;
    // The registered product, or nullptr (also before initialisation).
    virtual const Product* FindProduct(const std::string& id) const = 0;
    // Exactly one of the callbacks is called, on a later frame; the purchase is complete when the
    // success callback returns (consumables never stay pending).
    virtual void Purchase(const std::string& id, PurchasedCallback onPurchased,
                          PurchaseFailedCallback onFailed) = 0;
    // Once per frame, main thread: delivers the answers that are due.
    virtual void Update() = 0;
};

}  // namespace engine
