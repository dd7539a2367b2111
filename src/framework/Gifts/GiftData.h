#pragma once
// One timed gift of the menu's gift list: ready a number of seconds after start-up, then collected
// once. Its state lives in memory only, so every run starts the gifts over.

#include <cstdint>
#include <memory>
#include <string>

namespace Framework::Gifts
{

class GiftData
{
public:
    GiftData() = default;
    GiftData(std::string title, std::string sprite, int32_t time)
        : m_Title(std::move(title)), m_Sprite(std::move(sprite)), m_Time(time)
    {
    }
    virtual ~GiftData() = default;

    bool IsCollected() const { return m_IsCollected; }
    bool IsReady() const { return m_IsReady; }
    const std::string& Title() const { return m_Title; }
    // The picture's resource path ("UI/Icons/Gift").
    const std::string& Sprite() const { return m_Sprite; }
    // Seconds after start-up at which the gift becomes ready.
    int32_t Time() const { return m_Time; }

    // Collected (and no longer ready), whether or not it was ready.
    virtual void Collect();
    void MarkReady();
    // A fresh, uncollected copy: the list's content is kept as it was loaded.
    virtual std::unique_ptr<GiftData> Clone() const;

protected:
    bool m_IsCollected = false;
    bool m_IsReady = false;
    std::string m_Title;
    std::string m_Sprite;
    int32_t m_Time = 0;
};

} // namespace Framework::Gifts
