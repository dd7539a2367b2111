#pragma once
// The local stand-in for a network session: accepts a match description, hands it to the framework
// manager and spawns one character per actor at the current map's spawn points.

#include "controller/Networking/NetworkMatch.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

class BaseCharacter;

namespace Framework
{

class NetworkManager : public Engine::Component
{
public:
    using SpawnResult = std::function<void(std::vector<Engine::Ref<BaseCharacter>>)>;

    static NetworkManager* Instance() { return s_Instance.Get(); }

    bool IsConnected() const { return true; }
    bool IsServer() const { return true; }
    void StartNetwork() {}
    void Shutdown() {}
    void EndNetworkMatch() {}
    float GetTime() const;

    // Keeps the description and starts the match through the framework manager.
    void StartNetworkMatch(const NetworkMatch& networkMatch);
    const std::optional<NetworkMatch>& LastNetworkMatch() const { return m_NetworkMatch; }

    // Spawns the match's characters, the player at once and then one per frame, and hands the
    // characters to result after the last one.
    Engine::Routine SpawnCharactersAsync(NetworkMatch networkMatch, SpawnResult result);

    // A copy of characterTemplate at a world pose; its T component (nullptr when it has none).
    template <class T>
    static T* Spawn(const Engine::Template& characterTemplate, const glm::vec3& position, const glm::quat& rotation)
    {
        return characterTemplate.InstantiateComponent<T>(position, rotation);
    }

protected:
    void OnCreate() override;

private:
    static inline Engine::Ref<NetworkManager> s_Instance;
    std::optional<NetworkMatch> m_NetworkMatch;
};

} // namespace Framework
