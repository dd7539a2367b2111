/*
 * Appends what one camera sees to the frame's shared lists, with distances measured along the
 * camera's forward axis. The pose is read once at construction, so a context does not follow later
 * camera movement. AddQuad extends the newest batch, and EndQuads must close the last one so that
 * an empty batch is not left behind.
 */
#include "engine/render/DrawContext.h"

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace Engine
{

DrawContext::DrawContext(FrameDraw& frame, const Camera& camera) : m_Frame(frame), m_Camera(camera)
{
    const Transform& transform = camera.GetTransform();
    const glm::quat rotation = transform.DrawRotation();
    m_Position = transform.DrawPosition();
    m_Right = rotation * Math::Right;
    m_Up = rotation * Math::Up;
    m_Forward = rotation * Math::Forward;
}

void DrawContext::AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, bool castShadows)
{
    glm::vec3 position(model[3]);
    m_Frame.Meshes.push_back({&mesh, &material, model, glm::dot(position - m_Position, m_Forward), castShadows});
}

void DrawContext::BeginQuads(const Texture* texture, int sortOrder, const glm::vec3& anchor, bool fogged)
{
    EndQuads();
    // First marks where this batch's vertices begin; Count starts at 0 and AddQuad raises it.
    m_Frame.Batches.push_back({texture, static_cast<uint32_t>(m_Frame.Vertices.size()), 0, sortOrder,
                               glm::dot(anchor - m_Position, m_Forward), glm::ivec4(0), fogged});
    m_BatchOpen = true;
}

void DrawContext::AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& colour)
{
    if (!m_BatchOpen)
    {
        // A quad added with no batch open gets an untextured one, anchored at its first corner.
        BeginQuads(nullptr, 0, corners[0]);
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static constexpr int Order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : Order)
    {
        m_Frame.Vertices.push_back({corners[i], uvs[i], colour});
    }
    m_Frame.Batches.back().Count += 6;
}

void DrawContext::EndQuads()
{
    if (m_BatchOpen && m_Frame.Batches.back().Count == 0)
    {
        m_Frame.Batches.pop_back();
    }
    m_BatchOpen = false;
}

} // namespace Engine
