#pragma once
// The platform services the game talks to (purchases, achievements, the store page, the cursor), behind
// their interfaces. Owned by the Application, which steps it once per frame so that every queued
// answer is delivered on the main thread; reached with Application::Get()->PlatformServices(). On the
// desktop the implementations are the local ones; tests and other platforms may replace any of them.
#include <memory>

#include "engine/platform/ICursorControl.h"
#include "engine/platform/IGameServicesClient.h"
#include "engine/platform/IPurchaseService.h"
#include "engine/platform/IStoreOpener.h"

namespace engine {

class Application;

class PlatformServices {
public:
    explicit PlatformServices(Application& application);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    IPurchaseService& Purchases() { return *_purchases; }
    IGameServicesClient& GameServices() { return *_gameServices; }
    IStoreOpener& StoreOpener() { return *_storeOpener; }
    // Created on first use, and again once the window exists: the real cursor needs the window, which
    // appears only in Init.
    ICursorControl& Cursor();

    void SetPurchaseService(std::unique_ptr<IPurchaseService> service);
    void SetGameServicesClient(std::unique_ptr<IGameServicesClient> client);
    void SetStoreOpener(std::unique_ptr<IStoreOpener> opener);
    void SetCursorControl(std::unique_ptr<ICursorControl> cursor);

    // Once per frame, main thread: delivers the services' queued answers.
    void Update();

private:
    Application& _application;
    std::unique_ptr<IPurchaseService> _purchases;
    std::unique_ptr<IGameServicesClient> _gameServices;
    std::unique_ptr<IStoreOpener> _storeOpener;
    std::unique_ptr<ICursorControl> _cursor;
    bool _cursorIsOurs = false;
    void* _cursorWindow = nullptr;
};

}  // namespace engine
