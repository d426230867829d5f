// Parses arbitrary bytes as a language file. Whatever the file holds, parsing never crashes, and every
// translation it yields is found again under its key.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "services/L10n.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    L10n::Dict.clear();
    L10n::ParseLangText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& [key, value] : L10n::Dict)
        if (L10n::_(key) != value) std::abort();
    return 0;
}
