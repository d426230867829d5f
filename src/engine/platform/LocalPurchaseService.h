#pragma once
// The desktop purchase service: a local store. It sells what its catalogue lists, the product file
// shipped with the game (packaged resource "Store/products"); a registered product the catalogue does
// not list is known but not available. A purchase is put to the player through the confirmation the
// game attaches (SetConfirmation): only a confirmed one completes, a few frames later, leaving a
// receipt line in a log in the persistent data folder; a cancelled one, or one that nothing can put to
// the player, is reported as failed. No money moves: a published build plugs in its platform's store
// instead (PlatformServices::SetPurchaseService). A missing or broken catalogue makes the
// initialisation fail. Tests may also make initialisation or purchases fail. Owned by PlatformServices
// on desktop builds.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/CallbackQueue.h"
#include "engine/platform/IPurchaseService.h"

namespace engine {

class LocalPurchaseService : public IPurchaseService {
public:
    static constexpr const char* ReceiptFileName = "local-store-receipts.log";
    static constexpr const char* CatalogResource = "Store/products";
    // A catalogue is a short list; anything far larger is not one.
    static constexpr size_t MaxCatalogBytes = 16 * 1024;
    static constexpr size_t MaxCatalogProducts = 64;
    static constexpr size_t MaxIdLength = 128;
    static constexpr size_t MaxPriceLength = 32;

    struct CatalogEntry {
        std::string Id;
        std::string PriceText;
    };
    // The catalogue's text: nullopt when there is none.
    using CatalogReader = std::function<std::optional<std::string>()>;

    // Reads the packaged catalogue unless given another reader.
    explicit LocalPurchaseService(std::string persistentDataPath, CatalogReader readCatalog = nullptr);

    void AddProduct(const std::string& id, ProductType type) override;
    void Initialize(InitializedCallback onInitialized, FailedCallback onFailed) override;
    bool IsInitialized() const override { return _initialized; }
    const Product* FindProduct(const std::string& id) const override;
    void Purchase(const std::string& id, PurchasedCallback onPurchased,
                  PurchaseFailedCallback onFailed) override;
    void Update() override { _queue.Update(); }
    void SetConfirmation(IPurchaseConfirmation* confirmation) override;

    // A catalogue is one product a line, "identifier price" (the price is the rest of the line, as
    // shown), with blank lines and "#" comments. False with the line and what is wrong for anything else:
    // a line without a price, an identifier or price with control characters or too long, the same
    // identifier twice, too many products, too many bytes.
    static bool ParseCatalog(std::string_view text, std::vector<CatalogEntry>& out, std::string& error);

    // Frames between a request and its answer, and between a confirmation and the completed purchase.
    int AnswerDelayFrames = 2;
    int PurchaseDelayFrames = 20;
    // For tests: an empty reason succeeds; otherwise the answer is this failure.
    std::string FailInitializationReason;
    std::string FailPurchasesReason;

    std::string ReceiptPath() const { return _folder + "/" + ReceiptFileName; }
    int PurchasesCompleted() const { return _completed; }
    bool Asking() const { return _pending && _pending->asked; }

private:
    struct Pending {
        unsigned ticket = 0;
        Product product;
        PurchasedCallback onPurchased;
        PurchaseFailedCallback onFailed;
        bool asked = false;
    };
    std::string LoadCatalog(std::vector<CatalogEntry>& catalog) const;
    void Ask(unsigned ticket);
    void Answer(unsigned ticket, bool confirmed);
    // Ends the pending purchase on a later frame, bought or failed with the reason.
    void Finish(const std::string& failure, int frames);
    bool WriteReceipt(const Product& product);

    std::string _folder;
    CatalogReader _readCatalog;
    std::vector<Product> _products;
    CallbackQueue _queue;
    IPurchaseConfirmation* _confirmation = nullptr;
    std::optional<Pending> _pending;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    unsigned _tickets = 0;
    bool _initialized = false;
    bool _initializing = false;
    int _completed = 0;
};

}  // namespace engine
