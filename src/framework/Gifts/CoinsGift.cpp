/*
 * Adds the gift's amount to the coin balance once the base class has marked the gift collected.
 */
#include "framework/Gifts/CoinsGift.h"

#include "framework/Core/Coins.h"

namespace Framework::Gifts
{

void CoinsGift::Collect()
{
    GiftData::Collect();
    Coins::SetValue(Coins::Value() + m_Amount);
}

std::unique_ptr<GiftData> CoinsGift::Clone() const
{
    // Built through the constructor, so the copy has both state flags false.
    return std::make_unique<CoinsGift>(m_Title, m_Sprite, m_Time, m_Amount);
}

} // namespace Framework::Gifts
