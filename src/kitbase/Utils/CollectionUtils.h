#pragma once
// In-place shuffling with the runtime's seeded random source (unbiased: j drawn from [i, n)).

#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"

#include <span>
#include <utility>
#include <vector>

namespace Kitbase
{

class CollectionUtils
{
public:
    template <class T> static void Shuffle(std::span<T> items)
    {
        Engine::Random& random = Engine::Runtime::Current().GetRandom();
        const int count = static_cast<int>(items.size());
        for (int i = 0; i + 1 < count; ++i)
        {
            const int j = random.Range(i, count);
            std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
        }
    }

    template <class T> static void Shuffle(std::vector<T>& items) { Shuffle(std::span<T>(items)); }
};

} // namespace Kitbase
