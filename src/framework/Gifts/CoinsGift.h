#pragma once
// A gift of coins: collecting it adds its amount to the balance.

#include "framework/Gifts/GiftData.h"

namespace Framework::Gifts
{

class CoinsGift : public GiftData
{
public:
    static constexpr int32_t DefaultAmount = 10;

    CoinsGift() = default;
    CoinsGift(std::string title, std::string sprite, int32_t time, int32_t amount = DefaultAmount)
        : GiftData(std::move(title), std::move(sprite), time), m_Amount(amount)
    {
    }

    int32_t Amount() const { return m_Amount; }

    void Collect() override;
    std::unique_ptr<GiftData> Clone() const override;

private:
    int32_t m_Amount = DefaultAmount;
};

} // namespace Framework::Gifts
