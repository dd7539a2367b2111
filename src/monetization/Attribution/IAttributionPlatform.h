#pragma once
// The install-attribution service as the orchestrator uses it: an instance for an API key, the
// store the game was installed from, the customer user id, and the connection.

#include <string>

namespace Monetization
{

enum class AppStoreType
{
    GooglePlay,
};

class IAttributionPlatform
{
public:
    virtual ~IAttributionPlatform() = default;

    // Prepares the instance for apiKey; the other operations need it.
    virtual void Start(const std::string& apiKey) = 0;
    virtual void SetAppStoreType(AppStoreType store) = 0;
    virtual void SetCustomerUserId(const std::string& userId) = 0;
    virtual std::string CustomerUserId() const = 0;
    virtual void Connect() = 0;
    virtual bool IsConnected() const = 0;
};

} // namespace Monetization
