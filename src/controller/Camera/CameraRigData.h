#pragma once
// The designer values of the camera rig, kept in content/Camera/ (type "CameraRig"): the camera's
// field of view and clip distance, and one entry per view type, in the rig's list order.

#include "controller/Camera/ViewType.h"
#include "engine/animation/HumanBone.h"
#include "engine/resources/Asset.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Engine
{
class AssetLoadContext;
class Resources;
} // namespace Engine

namespace Controller::Camera
{

class CameraRigData : public Engine::Asset
{
public:
    static constexpr const char* TypeName = "CameraRig";
    static constexpr const char* Path = "Camera/CameraRig";

    // The values of one view type; the fields a class does not have are ignored for it.
    struct View
    {
        std::string Class;
        float NearClipPlane = 0.1f;
        glm::vec3 AnchorOffset{0.0f};
        glm::vec3 CrouchOffset{0.0f};
        float DefaultPitch = 0.0f;
        float MinPitchLimit = -72.0f;
        float MaxPitchLimit = 72.0f;
        uint32_t CollisionLayerMask = 1u;
        float CollisionRadius = 0.05f;
        glm::vec3 LookOffset{0.0f, 0.0f, -4.0f};
        float MinDistance = 1.5f;
        float AvoidanceSeconds = 0.15f;
        glm::vec3 LookDownOffset{0.0f};
        Engine::HumanBone FirstPersonCameraBoneParent = Engine::HumanBone::Head;
    };

    float FieldOfView = 60.0f;
    float FarClipPlane = 1000.0f;
    std::vector<View> Views;

    static void RegisterContentType(Engine::Resources& resources);
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);
    // The rig data in the current runtime's resources, or nullptr.
    static const CameraRigData* Find();

    // New view types with these values, in list order.
    std::vector<std::unique_ptr<ViewType>> CreateViewTypes() const;

private:
    static View LoadView(const nlohmann::json& body, Engine::AssetLoadContext& ctx);
    static std::unique_ptr<ViewType> CreateViewType(const View& view);
};

} // namespace Controller::Camera
