#pragma once
// Random choices from lists: by weight (each item with probability weight / total) or by cumulative
// probability. Draws come from the current runtime's seeded random source. Lists hold the items
// themselves (the result points into the list) or pointers to them (the result is that pointer).

#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace Kitbase
{

class Probability
{
public:
    // The chosen position, or -1 for an empty list.
    template <class Item> static int GetWeightedIndex(const std::vector<Item>& items)
    {
        if (items.empty())
        {
            return -1;
        }
        Engine::Random& random = Engine::Runtime::Current().GetRandom();
        float total = 0.0f;
        for (const Item& item : items)
        {
            total += WeightOf(item);
        }
        for (size_t i = 0; i < items.size(); ++i)
        {
            // A fresh draw per item, in [0, the weight still left].
            const float weight = WeightOf(items[i]);
            if (random.Range(0.0f, total) < weight)
            {
                return static_cast<int>(i);
            }
            total -= weight;
        }
        // Only through rounding, or when every weight is 0.
        return random.Range(0, static_cast<int>(items.size()));
    }

    template <class T> static T* GetWeighted(const std::vector<T*>& items)
    {
        const int index = GetWeightedIndex(items);
        return index < 0 ? nullptr : items[static_cast<size_t>(index)];
    }
    template <class T>
        requires(!std::is_pointer_v<T>)
    static T* GetWeighted(std::vector<T>& items)
    {
        const int index = GetWeightedIndex(items);
        return index < 0 ? nullptr : &items[static_cast<size_t>(index)];
    }
    template <class T>
        requires(!std::is_pointer_v<T>)
    static const T* GetWeighted(const std::vector<T>& items)
    {
        const int index = GetWeightedIndex(items);
        return index < 0 ? nullptr : &items[static_cast<size_t>(index)];
    }

    // The chosen position by cumulative probability, or -1 for an empty list.
    template <class Item> static int GetIndex(const std::vector<Item>& items)
    {
        if (items.empty())
        {
            return -1;
        }
        float v = Engine::Runtime::Current().GetRandom().Value();
        if (v <= 0.0f)
        {
            return 0;
        }
        for (size_t i = 0; i < items.size(); ++i)
        {
            v -= ProbabilityOf(items[i]);
            if (v <= 0.0f)
            {
                return static_cast<int>(i);
            }
        }
        return static_cast<int>(items.size()) - 1;
    }

    template <class T> static T* Get(const std::vector<T*>& items)
    {
        const int index = GetIndex(items);
        return index < 0 ? nullptr : items[static_cast<size_t>(index)];
    }
    template <class T>
        requires(!std::is_pointer_v<T>)
    static const T* Get(const std::vector<T>& items)
    {
        const int index = GetIndex(items);
        return index < 0 ? nullptr : &items[static_cast<size_t>(index)];
    }

private:
    template <class Item> static float WeightOf(const Item& item)
    {
        if constexpr (std::is_pointer_v<Item>)
        {
            return item ? item->Weight() : 0.0f;
        }
        else
        {
            return item.Weight();
        }
    }

    template <class Item> static float ProbabilityOf(const Item& item)
    {
        if constexpr (std::is_pointer_v<Item>)
        {
            return item ? item->Probability() : 0.0f;
        }
        else
        {
            return item.Probability();
        }
    }
};

} // namespace Kitbase
