#pragma once
// What a renderer sees while it adds itself to one camera's view: the camera's pose and the lists
// to append meshes and camera-facing quads to.

#include "engine/render/DrawList.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine
{

class Camera;

class DrawContext
{
public:
    DrawContext(FrameDraw& frame, const Camera& camera);

    const Camera& ViewCamera() const { return m_Camera; }
    const glm::vec3& CameraPosition() const { return m_Position; }
    const glm::vec3& CameraRight() const { return m_Right; }
    const glm::vec3& CameraUp() const { return m_Up; }
    const glm::vec3& CameraForward() const { return m_Forward; }

    void AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, bool castShadows);
    // Opens a batch of quads with one texture (nullptr: plain colour) ordered by sortOrder, then by
    // the distance of anchor from the camera. Quads in the world fade into the view's fog as meshes
    // do; only something laid over the view itself is drawn unfogged.
    void BeginQuads(const Texture* texture, int sortOrder, const glm::vec3& anchor, bool fogged = true);
    // Corners in order around the quad; uvs in the same order.
    void AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& colour);
    void EndQuads();

private:
    FrameDraw& m_Frame;
    const Camera& m_Camera;
    glm::vec3 m_Position;
    glm::vec3 m_Right;
    glm::vec3 m_Up;
    glm::vec3 m_Forward;
    bool m_BatchOpen = false;
};

} // namespace Engine
