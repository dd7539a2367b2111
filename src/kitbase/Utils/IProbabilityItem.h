#pragma once
// Something that can be picked by cumulative probability (the probabilities of a list add up to 1).

namespace Kitbase
{

class IProbabilityItem
{
public:
    virtual ~IProbabilityItem() = default;
    virtual float Probability() const = 0;
};

} // namespace Kitbase
