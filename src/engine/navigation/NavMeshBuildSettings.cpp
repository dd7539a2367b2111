#include "engine/navigation/NavMeshBuildSettings.h"

#include <bit>

namespace Engine
{

namespace
{

// 64-bit FNV-1a over the values' bit patterns: the same settings give the same hash on every run.
class SettingsHasher
{
public:
    void Add(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
        {
            m_Hash = (m_Hash ^ ((value >> (8 * i)) & 0xffu)) * 1099511628211ull;
        }
    }
    void Add(float value) { Add(std::bit_cast<uint32_t>(value)); }
    void Add(bool value) { Add(static_cast<uint32_t>(value ? 1u : 0u)); }
    uint64_t Value() const { return m_Hash; }

private:
    uint64_t m_Hash = 14695981039346656037ull;
};

} // namespace

uint64_t NavMeshBuildSettings::Hash() const
{
    SettingsHasher hasher;
    hasher.Add(CellSize);
    hasher.Add(CellHeight);
    hasher.Add(AgentRadius);
    hasher.Add(AgentHeight);
    hasher.Add(AgentMaxClimb);
    hasher.Add(AgentMaxSlope);
    hasher.Add(MaxDropHeight);
    hasher.Add(MaxJumpDistance);
    hasher.Add(MaxJumpUp);
    hasher.Add(LinkSampleSpacing);
    hasher.Add(GenerateLinks);
    return hasher.Value();
}

} // namespace Engine
