#pragma once
// The live value of one animator parameter. Ints keep a float view too, so greater/less conditions
// compare both kinds the same way; bools and triggers share the flag.

namespace Engine
{

struct AnimatorValue
{
    float Float = 0.0f;
    int Int = 0;
    bool Bool = false;
};

} // namespace Engine
