/*
 * Simulates a shop whose answers are posted to the callback queue for a later frame rather than
 * given inside the call. Products are added first, then Initialize has to succeed before
 * FindProduct finds them or Purchase accepts one. The flags _initializing and _purchasing are
 * raised when the work is queued and lowered inside the queued answer, so a second request in
 * between is turned down.
 */
#include "engine/platform/LocalPurchaseService.h"

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The pattern gives 20 characters for a four-digit year, which fits with its terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Product identifiers go into a tab-separated log line.
bool IsPrintable(const std::string& text) {
    if (text.empty()) return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get refused as
    // control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

LocalPurchaseService::LocalPurchaseService(std::string persistentDataPath)
    : _folder(std::move(persistentDataPath)) {}

void LocalPurchaseService::AddProduct(const std::string& id, ProductType type, const std::string& priceText) {
    if (!IsPrintable(id)) {
        Log::Error("Purchase service: refused product identifier \"" + id + "\"");
        return;
    }
    // A repeated identifier updates the entry in place and leaves its availability as it was.
    for (Product& p : _products)
        if (p.Id == id) {
            p.Type = type;
            p.PriceText = priceText;
            return;
        }
    // Growing the vector may move its elements, so pointers from FindProduct must not be kept
    // across a new product.
    _products.push_back({id, type, priceText, true});
}

void LocalPurchaseService::Initialize(InitializedCallback onInitialized, FailedCallback onFailed) {
    if (_initialized) {
        if (onInitialized) _queue.Post(std::move(onInitialized), AnswerDelayFrames);
        return;
    }
    if (_initializing) {
        if (onFailed)
            _queue.Post([onFailed] { onFailed("Initialization already in progress"); }, AnswerDelayFrames);
        return;
    }
    _initializing = true;
    _queue.Post(
        [this, onInitialized = std::move(onInitialized), onFailed = std::move(onFailed)] {
            // Lowered before either callback runs, so a failed start can be retried from within
            // onFailed.
            _initializing = false;
            std::string reason = FailInitializationReason;
            if (reason.empty() && _products.empty()) reason = "NoProductsAvailable";
            if (!reason.empty()) {
                if (onFailed) onFailed(reason);
                return;
            }
            _initialized = true;
            if (onInitialized) onInitialized();
        },
        AnswerDelayFrames);
}

const IPurchaseService::Product* LocalPurchaseService::FindProduct(const std::string& id) const {
    if (!_initialized) return nullptr;
    for (const Product& p : _products)
        if (p.Id == id) return &p;
    return nullptr;
}

void LocalPurchaseService::Purchase(const std::string& id, PurchasedCallback onPurchased,
                                    PurchaseFailedCallback onFailed) {
    auto fail = [this, id, onFailed](const std::string& reason, int frames) {
        if (!onFailed) return;
        _queue.Post(
            [id, onFailed, reason] {
                // Only the identifier is filled in, as there may be no registered product behind
                // it.
                Product product;
                product.Id = id;
                onFailed(product, reason);
            },
            frames);
    };
    if (!_initialized) return fail("PurchasingUnavailable", AnswerDelayFrames);
    const Product* product = FindProduct(id);
    if (!product || !product->AvailableToPurchase) return fail("ProductUnavailable", AnswerDelayFrames);
    if (_purchasing) return fail("ExistingPurchasePending", AnswerDelayFrames);
    _purchasing = true;
    // The product is copied into the answer, since the pointer could dangle if products are added
    // during the wait.
    _queue.Post(
        [this, bought = *product, onPurchased = std::move(onPurchased), onFailed = std::move(onFailed)] {
            _purchasing = false;
            std::string reason = FailPurchasesReason;
            // A purchase that left no receipt did not happen.
            if (reason.empty() && !WriteReceipt(bought)) reason = "The receipt could not be written";
            if (!reason.empty()) {
                if (onFailed) onFailed(bought, reason);
                return;
            }
            ++_completed;
            if (onPurchased) onPurchased(bought);
        },
        PurchaseDelayFrames);
}

bool LocalPurchaseService::WriteReceipt(const Product& product) {
    std::string log = Files::ReadTextFile(ReceiptPath()).value_or("");
    if (!log.empty() && log.back() != '\n') log += '\n';
    // The number is one ahead of _completed, which rises only after the write succeeds: the first
    // receipt of a run starts with local-1- and the clock ticks after it tell runs apart.
    log += Timestamp() + "\tlocal-" + std::to_string(_completed + 1) + "-" +
           std::to_string(std::chrono::system_clock::now().time_since_epoch().count()) + "\t" + product.Id +
           "\t" + product.PriceText + "\n";
    return Files::CreateFolders(_folder) && Files::WriteFileAtomic(ReceiptPath(), log);
}

}  // namespace engine
