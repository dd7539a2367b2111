#pragma once
// A widget that shows a skin model standing in a small studio of its own, far below the world: a
// camera that sees only the interface layer draws the studio into a texture each frame, and the
// widget's image shows that texture. Headless the studio and its model exist, nothing is drawn.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace Engine
{
class Camera;
class DirectionalLight;
class SceneObject;
class Texture;
class Transform;
class UIImage;
} // namespace Engine

namespace Framework::UI::Shop
{

class UISkinModelView : public Engine::Component
{
public:
    // The studio's texture is this many times the widget's drawn size on each side: the picture is
    // drawn with four samples per pixel and stays sharp.
    static constexpr int Supersample = 2;
    static constexpr int MaxTextureSide = 2048;

    UISkinModelView() = default;
    // studioPosition: where in the world the studio stands; every view needs a place of its own.
    explicit UISkinModelView(const glm::vec3& studioPosition) : m_StudioPosition(studioPosition) {}

    // The parent of the shown model; its children are the model and nothing else.
    Engine::Transform* Container() const;
    Engine::Camera* StudioCamera() const { return m_Camera.Get(); }
    // The picture shown, once the widget has been laid out with a window; none headless.
    const std::shared_ptr<Engine::Texture>& Picture() const { return m_Picture; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Fits the texture to the widget's size on screen and faces the studio to the sun.
    void OnAfterFrame() override;

private:
    void BuildStudio();
    void FaceTheLight();
    // Places the camera so the figure fits a picture of this width over height.
    void Frame(float aspect);

    glm::vec3 m_StudioPosition{0.0f, -1200.0f, 0.0f};
    Engine::Ref<Engine::SceneObject> m_Studio;
    Engine::Ref<Engine::SceneObject> m_Container;
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::UIImage> m_Image;
    Engine::Ref<Engine::DirectionalLight> m_Sun;
    std::shared_ptr<Engine::Texture> m_Picture;
};

} // namespace Framework::UI::Shop
