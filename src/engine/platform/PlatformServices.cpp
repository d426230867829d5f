#include "engine/platform/PlatformServices.h"

#include "engine/core/Application.h"
#include "engine/platform/DesktopCursorControl.h"
#include "engine/platform/DesktopStoreOpener.h"
#include "engine/platform/LocalGameServices.h"
#include "engine/platform/LocalPurchaseService.h"

namespace engine {

PlatformServices::PlatformServices(Application& application)
    : _application(application),
      _purchases(std::make_unique<LocalPurchaseService>(application.persistentDataPath())),
      _gameServices(std::make_unique<LocalGameServices>(application.persistentDataPath())),
      _storeOpener(std::make_unique<DesktopStoreOpener>(application)) {}

PlatformServices::~PlatformServices() = default;

ICursorControl& PlatformServices::cursor() {
    if (!_cursor)
        _cursor = std::make_unique<DesktopCursorControl>(_application.sdlWindow(), _application.headless());
    return *_cursor;
}

void PlatformServices::SetPurchaseService(std::unique_ptr<IPurchaseService> service) {
    if (service) _purchases = std::move(service);
}
void PlatformServices::SetGameServicesClient(std::unique_ptr<IGameServicesClient> client) {
    if (client) _gameServices = std::move(client);
}
void PlatformServices::SetStoreOpener(std::unique_ptr<IStoreOpener> opener) {
    if (opener) _storeOpener = std::move(opener);
}
void PlatformServices::SetCursorControl(std::unique_ptr<ICursorControl> cursor) {
    if (cursor) _cursor = std::move(cursor);
}

void PlatformServices::Update() {
    _purchases->Update();
    _gameServices->Update();
}

}  // namespace engine
