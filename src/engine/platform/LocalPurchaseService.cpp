#include "engine/platform/LocalPurchaseService.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/platform/IPurchaseConfirmation.h"

namespace engine {

namespace {

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Identifiers and prices go into a tab-separated receipt line.
bool IsPrintable(std::string_view text) {
    if (text.empty()) return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

LocalPurchaseService::LocalPurchaseService(std::string persistentDataPath, CatalogReader readCatalog)
    : _folder(std::move(persistentDataPath)), _readCatalog(std::move(readCatalog)) {
    if (!_readCatalog) _readCatalog = [] { return Resources::LoadText(CatalogResource); };
}

bool LocalPurchaseService::ParseCatalog(std::string_view text, std::vector<CatalogEntry>& out,
                                        std::string& error) {
    out.clear();
    if (text.size() > MaxCatalogBytes) {
        error = "longer than " + std::to_string(MaxCatalogBytes) + " bytes";
        return false;
    }
    std::set<std::string, std::less<>> seen;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            out.clear();
            return false;
        };
        size_t gap = line.find_first_of(" \t");
        if (gap == std::string_view::npos) return fail("no price after the identifier");
        std::string_view id = line.substr(0, gap);
        std::string_view price = Trim(line.substr(gap));
        if (id.size() > MaxIdLength || !IsPrintable(id)) return fail("not a product identifier");
        if (price.size() > MaxPriceLength || !IsPrintable(price)) return fail("not a price");
        if (!seen.insert(std::string(id)).second) return fail("\"" + std::string(id) + "\" is listed twice");
        if (out.size() == MaxCatalogProducts)
            return fail("more than " + std::to_string(MaxCatalogProducts) + " products");
        out.push_back({std::string(id), std::string(price)});
    }
    return true;
}

void LocalPurchaseService::AddProduct(const std::string& id, ProductType type) {
    if (!IsPrintable(id)) {
        Log::Error("Purchase service: refused product identifier \"" + id + "\"");
        return;
    }
    for (Product& p : _products)
        if (p.Id == id) {
            p.Type = type;
            return;
        }
    _products.push_back({id, type, "", false});
}

std::string LocalPurchaseService::LoadCatalog(std::vector<CatalogEntry>& catalog) const {
    std::optional<std::string> text = _readCatalog();
    if (!text) return std::string("the product file \"") + CatalogResource + "\" is missing";
    std::string error;
    if (!ParseCatalog(*text, catalog, error))
        return std::string("the product file \"") + CatalogResource + "\" is broken: " + error;
    return "";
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
            _initializing = false;
            std::string reason = FailInitializationReason;
            std::vector<CatalogEntry> catalog;
            if (reason.empty()) reason = LoadCatalog(catalog);
            bool anyAvailable = false;
            if (reason.empty()) {
                for (Product& p : _products)
                    for (const CatalogEntry& entry : catalog)
                        if (entry.Id == p.Id) {
                            p.PriceText = entry.PriceText;
                            p.AvailableToPurchase = anyAvailable = true;
                        }
                if (!anyAvailable) reason = "NoProductsAvailable";
            }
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
    auto refuse = [this, id, onFailed](const std::string& reason) {
        if (!onFailed) return;
        _queue.Post(
            [id, onFailed, reason] {
                Product product;
                product.Id = id;
                onFailed(product, reason);
            },
            AnswerDelayFrames);
    };
    if (!_initialized) return refuse("PurchasingUnavailable");
    const Product* product = FindProduct(id);
    if (!product || !product->AvailableToPurchase) return refuse("ProductUnavailable");
    if (_pending) return refuse("ExistingPurchasePending");
    unsigned ticket = ++_tickets;
    _pending = Pending{ticket, *product, std::move(onPurchased), std::move(onFailed), false};
    _queue.Post([this, ticket] { Ask(ticket); }, AnswerDelayFrames);
}

void LocalPurchaseService::Ask(unsigned ticket) {
    if (!_pending || _pending->ticket != ticket) return;
    if (!FailPurchasesReason.empty()) return Finish(FailPurchasesReason, 1);
    if (!_confirmation) return Finish("PurchasingUnavailable: nothing can ask the player to confirm", 1);
    _pending->asked = true;
    // The question may outlive this service (it belongs to a scene): its answer must find out.
    std::weak_ptr<bool> alive = _alive;
    _confirmation->Ask(_pending->product, [this, alive, ticket](bool confirmed) {
        if (!alive.expired()) Answer(ticket, confirmed);
    });
}

void LocalPurchaseService::Answer(unsigned ticket, bool confirmed) {
    if (!_pending || _pending->ticket != ticket || !_pending->asked) return;
    _pending->asked = false;
    if (confirmed)
        Finish("", PurchaseDelayFrames);
    else
        Finish("UserCancelled", AnswerDelayFrames);
}

void LocalPurchaseService::Finish(const std::string& failure, int frames) {
    _queue.Post(
        [this, ticket = _pending->ticket, failure] {
            if (!_pending || _pending->ticket != ticket) return;
            Pending done = std::move(*_pending);
            _pending.reset();
            std::string reason = failure;
            // A purchase that left no receipt did not happen.
            if (reason.empty() && !WriteReceipt(done.product)) reason = "The receipt could not be written";
            if (!reason.empty()) {
                if (done.onFailed) done.onFailed(done.product, reason);
                return;
            }
            ++_completed;
            if (done.onPurchased) done.onPurchased(done.product);
        },
        frames);
}

void LocalPurchaseService::SetConfirmation(IPurchaseConfirmation* confirmation) {
    if (confirmation == _confirmation) return;
    bool wasAsking = Asking();
    _confirmation = confirmation;
    if (wasAsking) Answer(_pending->ticket, false);
}

bool LocalPurchaseService::WriteReceipt(const Product& product) {
    std::string log = Files::ReadTextFile(ReceiptPath()).value_or("");
    if (!log.empty() && log.back() != '\n') log += '\n';
    log += Timestamp() + "\tlocal-" + std::to_string(_completed + 1) + "-" +
           std::to_string(std::chrono::system_clock::now().time_since_epoch().count()) + "\t" + product.Id +
           "\t" + product.PriceText + "\n";
    return Files::CreateFolders(_folder) && Files::WriteFileAtomic(ReceiptPath(), log);
}

}  // namespace engine
