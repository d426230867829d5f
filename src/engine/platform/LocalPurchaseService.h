#pragma once
// The desktop purchase service: a local store that knows the registered products, "buys" one a few
// frames after it is asked (no money moves) and writes a receipt line for every purchase to a log in
// the persistent data folder. Tests tell it to fail initialisation or purchases. Owned by
// PlatformServices on desktop builds.
#include <string>
#include <vector>

#include "engine/platform/CallbackQueue.h"
#include "engine/platform/IPurchaseService.h"

namespace engine {

class LocalPurchaseService : public IPurchaseService {
public:
    static constexpr const char* ReceiptFileName = "local-store-receipts.log";

    explicit LocalPurchaseService(std::string persistentDataPath);

    void AddProduct(const std::string& id, ProductType type, const std::string& priceText = "") override;
    void Initialize(InitializedCallback onInitialized, FailedCallback onFailed) override;
    bool IsInitialized() const override { return _initialized; }
    const Product* FindProduct(const std::string& id) const override;
    void Purchase(const std::string& id, PurchasedCallback onPurchased,
                  PurchaseFailedCallback onFailed) override;
    void Update() override { _queue.Update(); }

    // Frames between a request and its answer.
    int AnswerDelayFrames = 2;
    int PurchaseDelayFrames = 20;
    // For tests: an empty reason succeeds; otherwise the answer is this failure.
    std::string FailInitializationReason;
    std::string FailPurchasesReason;

    std::string ReceiptPath() const { return _folder + "/" + ReceiptFileName; }
    int PurchasesCompleted() const { return _completed; }

private:
    bool WriteReceipt(const Product& product);

    std::string _folder;
    std::vector<Product> _products;
    CallbackQueue _queue;
    bool _initialized = false;
    bool _initializing = false;
    bool _purchasing = false;
    int _completed = 0;
};

}  // namespace engine
