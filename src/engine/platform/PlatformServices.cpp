/*
 * Builds the desktop purchase, game and store services up front, while the cursor waits for its
 * first use. Any of them can be swapped for another implementation, and the old one is destroyed
 * at once, so references from the getters must not be kept across a swap. Update steps only the
 * purchase and game services.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Application.h"
#include "engine/platform/DesktopCursorControl.h"
#include "engine/platform/DesktopStoreOpener.h"
#include "engine/platform/LocalGameServices.h"
#include "engine/platform/LocalPurchaseService.h"

namespace engine {

PlatformServices::PlatformServices(Application& application)
    : _application(application),
      _purchases(std::make_unique<LocalPurchaseService>(application.PersistentDataPath())),
      _gameServices(std::make_unique<LocalGameServices>(application.PersistentDataPath())),
      _storeOpener(std::make_unique<DesktopStoreOpener>(application)) {}

PlatformServices::~PlatformServices() = default;

ICursorControl& PlatformServices::Cursor() {
    void* window = _application.SdlWindow();
    // Our own cursor is rebuilt when the window pointer changes, for instance from null to a real
    // window; one set from outside stays.
    if (!_cursor || (_cursorIsOurs && _cursorWindow != window)) {
        _cursor = std::make_unique<DesktopCursorControl>(window, _application.Options().Headless);
        _cursorIsOurs = true;
        _cursorWindow = window;
    }
    return *_cursor;
}

void PlatformServices::SetPurchaseService(std::unique_ptr<IPurchaseService> service) {
    // A null argument keeps the current service, so the getter has something to return.
    if (service) _purchases = std::move(service);
}
void PlatformServices::SetGameServicesClient(std::unique_ptr<IGameServicesClient> client) {
    if (client) _gameServices = std::move(client);
}
void PlatformServices::SetStoreOpener(std::unique_ptr<IStoreOpener> opener) {
    if (opener) _storeOpener = std::move(opener);
}
void PlatformServices::SetCursorControl(std::unique_ptr<ICursorControl> cursor) {
    if (!cursor) return;
    _cursor = std::move(cursor);
    _cursorIsOurs = false;
}

void PlatformServices::Update() {
    _purchases->Update();
    _gameServices->Update();
}

}  // namespace engine
