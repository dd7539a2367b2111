#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/render/DrawContext.h"
#include "engine/scene/SceneObject.h"

#include <glm/common.hpp>

namespace Engine
{

SkinnedMeshRenderer::SkinnedMeshRenderer(std::shared_ptr<Material> material)
{
    if (material)
    {
        SetSharedMaterial(std::move(material));
    }
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones)
{
    m_Bones.clear();
    m_Bones.reserve(bones.size());
    for (Transform* bone : bones)
    {
        m_Bones.emplace_back(bone ? &bone->Owner() : nullptr);
    }
}

Transform* SkinnedMeshRenderer::Bone(int index) const
{
    if (index < 0 || index >= BoneCount())
    {
        return nullptr;
    }
    SceneObject* object = m_Bones[static_cast<size_t>(index)].Get();
    return object ? &object->GetTransform() : nullptr;
}

bool SkinnedMeshRenderer::AddPart(int boneIndex, std::shared_ptr<Mesh> mesh)
{
    if (!mesh || boneIndex < 0 || boneIndex >= BoneCount())
    {
        return false;
    }
    m_Parts.push_back({std::move(mesh), boneIndex});
    return true;
}

size_t SkinnedMeshRenderer::TriangleCount() const
{
    size_t count = 0;
    for (const Part& part : m_Parts)
    {
        count += part.Geometry->TriangleCount();
    }
    return count;
}

bool SkinnedMeshRenderer::WorldBounds(glm::vec3& min, glm::vec3& max) const
{
    bool any = false;
    for (const Part& part : m_Parts)
    {
        const Transform* bone = Bone(part.BoneIndex);
        if (!bone || part.Geometry->Positions().empty())
        {
            continue;
        }
        const glm::mat4 world = bone->LocalToWorldMatrix();
        const glm::vec3& low = part.Geometry->BoundsMin();
        const glm::vec3& high = part.Geometry->BoundsMax();
        for (int corner = 0; corner < 8; ++corner)
        {
            const glm::vec3 local((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                                  (corner & 4) ? high.z : low.z);
            const glm::vec3 point = glm::vec3(world * glm::vec4(local, 1.0f));
            min = any ? glm::min(min, point) : point;
            max = any ? glm::max(max, point) : point;
            any = true;
        }
    }
    return any;
}

void SkinnedMeshRenderer::Draw(DrawContext& context) const
{
    const Material& material = *SharedMaterial();
    const bool shadows = CastShadows() && !material.Transparent();
    for (const Part& part : m_Parts)
    {
        const Transform* bone = Bone(part.BoneIndex);
        if (!bone || part.Geometry->Indices().empty())
        {
            continue;
        }
        context.AddMesh(*part.Geometry, material, bone->DrawMatrix(), shadows);
    }
}

} // namespace Engine
