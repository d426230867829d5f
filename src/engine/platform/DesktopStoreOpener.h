#pragma once
// The desktop store-page opener: opens the application's store page in the browser through
// Application::OpenURL (which, headless, only logs and records the address). Owned by PlatformServices.
#include <string>

#include "engine/platform/IStoreOpener.h"

namespace engine {

class Application;

class DesktopStoreOpener : public IStoreOpener {
public:
    static constexpr const char* DefaultStorePageAddress = "https://play.google.com/store/apps/details?id=";

    explicit DesktopStoreOpener(Application& application) : _application(application) {}
    void OpenStorePage(const std::string& appId) override;

    // The address for an application identifier: storePageAddress followed by the identifier,
    // percent-encoded so that it can only ever be the query value.
    std::string StorePageURL(const std::string& appId) const;
    // The store's page address up to the identifier; the game may set its configured one.
    std::string StorePageAddress = DefaultStorePageAddress;
    const std::string& LastOpened() const { return _lastOpened; }

private:
    Application& _application;
    std::string _lastOpened;
};

}  // namespace engine
