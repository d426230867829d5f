/*
 * Builds the store address from StorePageAddress and the percent-encoded identifier and asks the
 * Application to open it, keeping the address in _lastOpened even when that fails.
 */
#include "engine/platform/DesktopStoreOpener.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

std::string DesktopStoreOpener::StorePageURL(const std::string& appId) const {
    static const char* hex = "0123456789ABCDEF";
    std::string url = StorePageAddress;
    // The unsigned type keeps bytes above 127 positive, so both halves of c are valid indexes into
    // hex. A space, 0x20, becomes %20.
    for (unsigned char c : appId) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_' || c == '-' || c == '~';
        if (plain) {
            url += char(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

void DesktopStoreOpener::OpenStorePage(const std::string& appId) {
    if (appId.empty()) {
        Log::Warning("No store page to open: the application identifier is empty");
        return;
    }
    _lastOpened = StorePageURL(appId);
    if (!_application.OpenURL(_lastOpened)) Log::Warning("Could not open the store page " + _lastOpened);
}

}  // namespace engine
