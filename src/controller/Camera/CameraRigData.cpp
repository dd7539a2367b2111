#include "controller/Camera/CameraRigData.h"

#include "controller/Camera/FirstPerson.h"
#include "controller/Camera/Ragdoll.h"
#include "controller/Camera/ThirdPerson.h"
#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

namespace Controller::Camera
{

void CameraRigData::RegisterContentType(Engine::Resources& resources)
{
    resources.RegisterType(TypeName, &CameraRigData::Load);
}

std::unique_ptr<Engine::Asset> CameraRigData::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "fieldOfView", "farClipPlane", "viewTypes"});
    auto data = std::make_unique<CameraRigData>();
    data->FieldOfView = ctx.Float(body, "fieldOfView", data->FieldOfView);
    data->FarClipPlane = ctx.Float(body, "farClipPlane", data->FarClipPlane);
    for (const nlohmann::json& view : ctx.RequiredArray(body, "viewTypes"))
    {
        data->Views.push_back(LoadView(view, ctx));
    }
    return data;
}

CameraRigData::View CameraRigData::LoadView(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"class", "nearClipPlane", "anchorOffset", "crouchOffset", "defaultPitch",
                                   "minPitchLimit", "maxPitchLimit", "collisionLayerMask", "collisionRadius",
                                   "lookOffset", "lookDownOffset", "firstPersonCameraBoneParent"});
    View view;
    view.Class = ctx.RequiredString(body, "class");
    if (view.Class != "FirstPerson" && view.Class != "ThirdPerson" && view.Class != "Ragdoll")
    {
        ctx.Error(body, "class", "unknown view type '" + view.Class + "' (FirstPerson, ThirdPerson or Ragdoll)");
    }
    view.NearClipPlane = ctx.Float(body, "nearClipPlane", view.NearClipPlane);
    view.AnchorOffset = ctx.Vec3(body, "anchorOffset", view.AnchorOffset);
    view.CrouchOffset = ctx.Vec3(body, "crouchOffset", view.CrouchOffset);
    view.DefaultPitch = ctx.Float(body, "defaultPitch", view.DefaultPitch);
    view.MinPitchLimit = ctx.Float(body, "minPitchLimit", view.MinPitchLimit);
    view.MaxPitchLimit = ctx.Float(body, "maxPitchLimit", view.MaxPitchLimit);
    if (view.MinPitchLimit > view.MaxPitchLimit)
    {
        ctx.Error(body, "minPitchLimit", "is above maxPitchLimit");
    }
    view.CollisionLayerMask = static_cast<uint32_t>(ctx.Int(body, "collisionLayerMask", 1));
    view.CollisionRadius = ctx.Float(body, "collisionRadius", view.CollisionRadius);
    view.LookOffset = ctx.Vec3(body, "lookOffset", view.LookOffset);
    view.LookDownOffset = ctx.Vec3(body, "lookDownOffset", view.LookDownOffset);
    std::string bone = ctx.String(body, "firstPersonCameraBoneParent", "Head");
    if (std::optional<Engine::HumanBone> parsed = Engine::HumanBoneFromName(bone))
    {
        view.FirstPersonCameraBoneParent = *parsed;
    }
    else
    {
        ctx.Error(body, "firstPersonCameraBoneParent", "unknown humanoid bone '" + bone + "'");
    }
    return view;
}

const CameraRigData* CameraRigData::Find()
{
    return Engine::Runtime::Current().GetResources().Load<CameraRigData>(Path);
}

std::vector<std::unique_ptr<ViewType>> CameraRigData::CreateViewTypes() const
{
    std::vector<std::unique_ptr<ViewType>> viewTypes;
    for (const View& view : Views)
    {
        if (std::unique_ptr<ViewType> created = CreateViewType(view))
        {
            viewTypes.push_back(std::move(created));
        }
    }
    return viewTypes;
}

std::unique_ptr<ViewType> CameraRigData::CreateViewType(const View& view)
{
    std::unique_ptr<ViewType> created;
    if (view.Class == "FirstPerson")
    {
        auto firstPerson = std::make_unique<FirstPerson>();
        firstPerson->SetLookDownOffset(view.LookDownOffset);
        firstPerson->SetFirstPersonCameraBoneParent(view.FirstPersonCameraBoneParent);
        created = std::move(firstPerson);
    }
    else if (view.Class == "ThirdPerson" || view.Class == "Ragdoll")
    {
        std::unique_ptr<ThirdPerson> thirdPerson;
        if (view.Class == "Ragdoll")
        {
            thirdPerson = std::make_unique<Ragdoll>();
        }
        else
        {
            thirdPerson = std::make_unique<ThirdPerson>();
        }
        thirdPerson->SetLookOffset(view.LookOffset);
        created = std::move(thirdPerson);
    }
    else
    {
        return nullptr;
    }
    created->SetNearClipPlane(view.NearClipPlane);
    created->SetAnchorOffset(view.AnchorOffset);
    created->SetCrouchOffset(view.CrouchOffset);
    created->SetDefaultPitch(view.DefaultPitch);
    created->SetMinPitchLimit(view.MinPitchLimit);
    created->SetMaxPitchLimit(view.MaxPitchLimit);
    created->SetCollisionLayerMask(view.CollisionLayerMask);
    created->SetCollisionRadius(view.CollisionRadius);
    return created;
}

} // namespace Controller::Camera
