#pragma once
// What a locomotion handler hands to its locomotion each physics step: heading, pitch and the two
// movement axes.

class ICharacterLocomotionHandler
{
public:
    virtual ~ICharacterLocomotionHandler() = default;
    virtual float Yaw() const = 0;
    virtual float Pitch() const = 0;
    virtual float Horizontal() const = 0;
    virtual float Forward() const = 0;
};
