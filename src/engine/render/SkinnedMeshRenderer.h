#pragma once
// Draws one logical mesh bound rigidly to bones: each part's vertices follow one bone and are drawn
// at that bone's drawn pose, all with the renderer's one material (a character skin's body).

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace Engine
{

class SkinnedMeshRenderer : public Renderer
{
public:
    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(std::shared_ptr<Material> material);

    // The bones the parts follow; a part names its bone by index into this list.
    void SetBones(const std::vector<Transform*>& bones);
    int BoneCount() const { return static_cast<int>(m_Bones.size()); }
    Transform* Bone(int index) const;
    // Adds a part whose vertices are in the bone's local space; refused (false) for a bad bone index.
    bool AddPart(int boneIndex, std::shared_ptr<Mesh> mesh);
    int PartCount() const { return static_cast<int>(m_Parts.size()); }
    const Mesh& PartMesh(int index) const { return *m_Parts[static_cast<size_t>(index)].Geometry; }
    size_t TriangleCount() const;

    void Draw(DrawContext& context) const override;

private:
    struct Part
    {
        std::shared_ptr<Mesh> Geometry;
        int BoneIndex = 0;
    };

    std::vector<Ref<SceneObject>> m_Bones;
    std::vector<Part> m_Parts;
};

} // namespace Engine
