/*
 * Draws a model as rigid parts, each mesh placed by the matrix of a single bone. SetBones must
 * come before AddPart, which checks its index against the current bones; Draw looks the bones up
 * again each time.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/render/DrawContext.h"
#include "engine/scene/SceneObject.h"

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
        // A null bone keeps its slot, so the indices of the bones after it stay right.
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
    // Rejecting null meshes here lets TriangleCount and Draw use Geometry unchecked.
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

void SkinnedMeshRenderer::Draw(DrawContext& context) const
{
    const Material& material = *SharedMaterial();
    const bool shadows = CastShadows() && !material.Transparent();
    for (const Part& part : m_Parts)
    {
        const Transform* bone = Bone(part.BoneIndex);
        // A part whose bone is gone, or whose index no longer fits after another SetBones, is
        // skipped while the rest still draw.
        if (!bone || part.Geometry->Indices().empty())
        {
            continue;
        }
        context.AddMesh(*part.Geometry, material, bone->DrawMatrix(), shadows);
    }
}

} // namespace Engine
