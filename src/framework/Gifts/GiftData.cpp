/*
 * Moves a gift from waiting to ready to collected, and clones it without its state flags.
 */
#include "framework/Gifts/GiftData.h"

namespace Framework::Gifts
{

void GiftData::Collect()
{
    m_IsCollected = true;
    m_IsReady = false;
}

void GiftData::MarkReady()
{
    // A collected gift stays collected: a late call can't make it ready again.
    if (!m_IsCollected)
    {
        m_IsReady = true;
    }
}

std::unique_ptr<GiftData> GiftData::Clone() const
{
    return std::make_unique<GiftData>(m_Title, m_Sprite, m_Time);
}

} // namespace Framework::Gifts
