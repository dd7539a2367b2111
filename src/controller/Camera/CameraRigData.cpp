/*
 * Turns the rig's JSON asset into plain stored values, and those values into live view objects.
 * RegisterContentType hands Load to the resources, and Load reads the camera-wide fields and
 * passes each array entry to LoadView, reporting bad values through the load context. At run time
 * Find fetches the stored asset, and CreateViewTypes builds new views from its entries. Loading
 * and creation share only the Views list, so a value reaches a view only if LoadView reads it and
 * CreateViewType passes it on.
 */
#include "controller/Camera/CameraRigData.h"

#include "controller/Camera/FirstPerson.h"
#include "controller/Camera/Ragdoll.h"
#include "controller/Camera/ThirdPerson.h"
#include "engine/core/Log.h"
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
    // A new field has to be added both to this list and to the reads below. "type" is listed
    // although nothing here reads it.
    ctx.RejectUnknownFields(body, {"type", "fieldOfView", "farClipPlane", "viewTypes"});
    auto data = std::make_unique<CameraRigData>();
    data->FieldOfView = ctx.Float(body, "fieldOfView", data->FieldOfView, {10.0, 150.0});
    data->FarClipPlane = ctx.Float(body, "farClipPlane", data->FarClipPlane, {1.0, 10000.0});
    for (const nlohmann::json& view : ctx.RequiredArray(body, "viewTypes"))
    {
        data->Views.push_back(LoadView(view, ctx));
        // The far plane is read before the loop because this check needs it. The two ranges
        // overlap, so range checks alone are not enough: a near plane of 5 with a far plane of 2
        // passes both, yet is reported here. Equal values are reported too.
        if (data->Views.back().NearClipPlane >= data->FarClipPlane)
        {
            ctx.Error(view, "nearClipPlane", "must lie below farClipPlane");
        }
    }
    return data;
}

// Reads every field whatever the class is, so a minDistance on a FirstPerson entry is still
// range-checked although CreateViewType does not use it there. Each read passes the struct's
// default as the fallback.
CameraRigData::View CameraRigData::LoadView(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"class", "nearClipPlane", "anchorOffset", "crouchOffset", "defaultPitch",
                                   "minPitchLimit", "maxPitchLimit", "collisionLayerMask", "collisionRadius",
                                   "lookOffset", "minDistance", "avoidanceSeconds", "lookDownOffset",
                                   "firstPersonCameraBoneParent"});
    View view;
    view.Class = ctx.RequiredString(body, "class");
    // These names have to match the branches in CreateViewType, which builds nothing for a name it
    // does not know.
    if (view.Class != "FirstPerson" && view.Class != "ThirdPerson" && view.Class != "Ragdoll")
    {
        ctx.Error(body, "class", "unknown view type '" + Engine::Log::Excerpt(view.Class) +
                                     "' (FirstPerson, ThirdPerson or Ragdoll)");
    }
    using Range = Engine::AssetLoadContext::Range;
    constexpr Range Offset{-20.0, 20.0};
    constexpr Range Pitch{-90.0, 90.0};
    view.NearClipPlane = ctx.Float(body, "nearClipPlane", view.NearClipPlane, {0.001, 10.0});
    view.AnchorOffset = ctx.Vec3(body, "anchorOffset", view.AnchorOffset, Offset);
    view.CrouchOffset = ctx.Vec3(body, "crouchOffset", view.CrouchOffset, Offset);
    view.DefaultPitch = ctx.Float(body, "defaultPitch", view.DefaultPitch, Pitch);
    view.MinPitchLimit = ctx.Float(body, "minPitchLimit", view.MinPitchLimit, Pitch);
    view.MaxPitchLimit = ctx.Float(body, "maxPitchLimit", view.MaxPitchLimit, Pitch);
    // Equal limits are accepted and hold the pitch at that one angle.
    if (view.MinPitchLimit > view.MaxPitchLimit)
    {
        ctx.Error(body, "minPitchLimit", "is above maxPitchLimit");
    }
    // The upper bound is 2^31 - 1 and the lower is 0, so values in range convert to unsigned
    // unchanged, and the top layer bit cannot be selected from content.
    view.CollisionLayerMask = static_cast<uint32_t>(ctx.Int(body, "collisionLayerMask", 1, {0.0, 2147483647.0}));
    view.CollisionRadius = ctx.Float(body, "collisionRadius", view.CollisionRadius, {0.0, 1.0});
    view.LookOffset = ctx.Vec3(body, "lookOffset", view.LookOffset, Offset);
    view.MinDistance = ctx.Float(body, "minDistance", view.MinDistance, {0.0, 20.0});
    view.AvoidanceSeconds = ctx.Float(body, "avoidanceSeconds", view.AvoidanceSeconds, {0.0, 10.0});
    view.LookDownOffset = ctx.Vec3(body, "lookDownOffset", view.LookDownOffset, Offset);
    std::string bone = ctx.String(body, "firstPersonCameraBoneParent", "Head");
    // An unknown name leaves the struct's default, Head, in place beside the reported error.
    if (std::optional<Engine::HumanBone> parsed = Engine::HumanBoneFromName(bone))
    {
        view.FirstPersonCameraBoneParent = *parsed;
    }
    else
    {
        ctx.Error(body, "firstPersonCameraBoneParent", "unknown humanoid bone '" + Engine::Log::Excerpt(bone) + "'");
    }
    return view;
}

const CameraRigData* CameraRigData::Find()
{
    return Engine::Runtime::Current().GetResources().Load<CameraRigData>(Path);
}

// The caller owns the returned views, and each call builds a separate set. Entries for which
// CreateViewType returns null are left out, so an index into the result need not match the index
// in Views.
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
        // Held by its concrete type until the class's own setters have run, then moved into the
        // base pointer for the values all views share.
        auto firstPerson = std::make_unique<FirstPerson>();
        firstPerson->SetLookDownOffset(view.LookDownOffset);
        firstPerson->SetFirstPersonCameraBoneParent(view.FirstPersonCameraBoneParent);
        created = std::move(firstPerson);
    }
    else if (view.Class == "ThirdPerson" || view.Class == "Ragdoll")
    {
        // Ragdoll derives from ThirdPerson, so one pointer type serves both classes and the three
        // setters below are written once.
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
        thirdPerson->SetMinDistance(view.MinDistance);
        thirdPerson->SetAvoidanceSeconds(view.AvoidanceSeconds);
        created = std::move(thirdPerson);
    }
    else
    {
        // Leaves before the shared setters, which would otherwise dereference an empty pointer.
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
