#pragma once
// Something that can be picked by weight (a nickname language, a bot behaviour, a bot's power-up).

namespace Kitbase
{

class IWeightItem
{
public:
    virtual ~IWeightItem() = default;
    virtual float Weight() const = 0;
};

} // namespace Kitbase
