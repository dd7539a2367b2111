#pragma once
// The game's own global data, found at resource path "GameData": what the framework asks of the
// game it runs (the skin a new player wears).

#include "engine/resources/Asset.h"

#include <string>

namespace Framework
{

class GameData : public Engine::Asset
{
public:
    virtual std::string DefaultPlayerSkin() const = 0;
};

} // namespace Framework
