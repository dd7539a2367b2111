#pragma once
// Base of every data asset and template the game loads by resource path ("Modes/LavaModeData").
// The registry owns each asset for the whole run, so an asset's address is its identity.

#include <string>

namespace Engine
{

class Asset
{
public:
    Asset() = default;
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // The last component of the path ("LavaModeData").
    const std::string& Name() const { return m_Name; }
    // The resource path without extension ("Modes/LavaModeData"); empty until registered.
    const std::string& Path() const { return m_Path; }

private:
    friend class Resources;

    std::string m_Name;
    std::string m_Path;
};

} // namespace Engine
