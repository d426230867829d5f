#pragma once
// Opens the platform store's page of an application, where the player can rate it. Owned by
// PlatformServices.
#include <string>

namespace engine {

class IStoreOpener {
public:
    virtual ~IStoreOpener() = default;
    virtual void OpenStorePage(const std::string& appId) = 0;
};

}  // namespace engine
