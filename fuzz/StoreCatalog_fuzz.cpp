// Parses arbitrary bytes as the local store's product file. Whatever the file holds, parsing never
// crashes, and what it accepts is within the limits: no more products than allowed, no identifier
// twice, no empty or overlong field.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/LocalPurchaseService.h"

using engine::LocalPurchaseService;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<LocalPurchaseService::CatalogEntry> catalog;
    std::string error;
    bool ok = LocalPurchaseService::ParseCatalog(std::string_view(reinterpret_cast<const char*>(data), size),
                                                 catalog, error);
    if (!ok && (!catalog.empty() || error.empty())) std::abort();
    if (catalog.size() > LocalPurchaseService::MaxCatalogProducts) std::abort();
    std::set<std::string> ids;
    for (const auto& entry : catalog) {
        if (entry.Id.empty() || entry.Id.size() > LocalPurchaseService::MaxIdLength) std::abort();
        if (entry.PriceText.empty() || entry.PriceText.size() > LocalPurchaseService::MaxPriceLength)
            std::abort();
        if (!ids.insert(entry.Id).second) std::abort();
    }
    return 0;
}
