// Camera maths: world to screen (pixels from the bottom left, z = depth in front) and back.

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{

TEST(CameraTest, WorldToScreenPointOfPointsAroundTheView)
{
    Runtime runtime; // headless: the screen is the virtual 1280 x 720
    Camera& camera = SceneObject::Create("camera").AddComponent<Camera>();
    camera.SetFieldOfView(60.0f);
    ASSERT_EQ(camera.ScreenSize(), glm::vec2(1280.0f, 720.0f));

    // Half of the 60 degree vertical field is 30 degrees, so at depth 10 the view reaches 10 *
    // tan(30) = 5.77 up, and 5.77 * 1280 / 720 = 10.26 sideways. Points at these distances land
    // exactly on the screen's edges.
    const float top = 10.0f * std::tan(glm::radians(30.0f));
    const float side = top * 1280.0f / 720.0f;
    struct Case
    {
        glm::vec3 World;
        glm::vec3 Screen;
    };
    // In the case at depth 20 the view's half height is 2 * top, so top * 0.5 is a quarter of it:
    // 360 + 360 / 4 = 450. In the case behind the camera, dividing by a negative depth flips the
    // sign: the point that would be at x 960 in front comes out at 640 - 320 = 320, and z stays
    // negative so that callers can tell.
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}, {640.0f, 360.0f, 10.0f}},
        {{0.0f, top, 10.0f}, {640.0f, 720.0f, 10.0f}},       // top edge: y grows upwards
        {{0.0f, -top, 10.0f}, {640.0f, 0.0f, 10.0f}},
        {{side, 0.0f, 10.0f}, {1280.0f, 360.0f, 10.0f}},     // x right
        {{side * 0.5f, top * 0.5f, 10.0f}, {960.0f, 540.0f, 10.0f}},
        {{0.0f, top * 0.5f, 20.0f}, {640.0f, 450.0f, 20.0f}}, // twice as far, half as high
        {{side * 0.5f, 0.0f, -10.0f}, {320.0f, 360.0f, -10.0f}}, // behind: mirrored through the centre
    };
    for (const Case& c : cases)
    {
        glm::vec3 screen = camera.WorldToScreenPoint(c.World);
        EXPECT_NEAR(screen.x, c.Screen.x, 0.01f) << c.World.x << "," << c.World.y << "," << c.World.z;
        EXPECT_NEAR(screen.y, c.Screen.y, 0.01f) << c.World.x << "," << c.World.y << "," << c.World.z;
        EXPECT_NEAR(screen.z, c.Screen.z, 0.0001f);
    }
}

TEST(CameraTest, MovedAndTurnedCameraProjectsItsTargetToTheCentre)
{
    Runtime runtime;
    SceneObject& rig = SceneObject::Create("rig");
    rig.GetTransform().SetPosition({0.0f, 5.0f, -10.0f});
    // The camera hangs under the rig with no offset of its own, so its world position has to come
    // from the parent.
    Camera& camera = SceneObject::Create("camera", rig.GetTransform()).AddComponent<Camera>();
    camera.GetTransform().LookAt({3.0f, 0.0f, 0.0f});
    glm::vec3 screen = camera.WorldToScreenPoint({3.0f, 0.0f, 0.0f});
    EXPECT_NEAR(screen.x, 640.0f, 0.01f);
    EXPECT_NEAR(screen.y, 360.0f, 0.01f);
    // The offset from camera to target is (3, -5, 10). As the target lies on the view axis, its
    // depth equals its full distance, about 11.58.
    EXPECT_NEAR(screen.z, std::sqrt(9.0f + 25.0f + 100.0f), 0.001f);
    // A point above the target is higher on the screen; one to the camera's right is further right.
    EXPECT_GT(camera.WorldToScreenPoint({3.0f, 1.0f, 0.0f}).y, 360.0f);
    // Steps along the camera's own right and not world x, because the camera is turned.
    EXPECT_GT(camera.WorldToScreenPoint(glm::vec3(3.0f, 0.0f, 0.0f) + camera.GetTransform().Right()).x, 640.0f);
}

TEST(CameraTest, ScreenPointToRayPassesThroughTheProjectedPoint)
{
    Runtime runtime;
    Camera& camera = SceneObject::Create("camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    camera.GetTransform().SetEulerAngles({20.0f, 35.0f, 0.0f});
    const glm::vec3 world(4.0f, -1.0f, 15.0f);
    glm::vec3 screen = camera.WorldToScreenPoint(world);
    Ray ray = camera.ScreenPointToRay(screen);
    glm::vec3 toPoint = world - ray.Origin;
    // Takes away the part of toPoint that runs along the ray, leaving the perpendicular miss
    // distance. This works only if the ray's direction has unit length, so the check depends on
    // that too.
    glm::vec3 off = toPoint - ray.Direction * glm::dot(toPoint, ray.Direction);
    EXPECT_LT(glm::length(off), 1e-3f);
    // The z from WorldToScreenPoint carries the depth, which is what lets ScreenToWorldPoint undo
    // the projection to a single point.
    EXPECT_NEAR(glm::length(camera.ScreenToWorldPoint(screen) - world), 0.0f, 1e-3f);
}

TEST(CameraTest, MainIsTheFlaggedCamera)
{
    Runtime runtime;
    EXPECT_EQ(Camera::Main(), nullptr);
    SceneObject::Create("preview").AddComponent<Camera>();
    Camera& main = SceneObject::Create("rig").AddComponent<Camera>();
    // Two active cameras exist, but neither is flagged: there is no falling back to just any
    // camera.
    EXPECT_EQ(Camera::Main(), nullptr);
    main.SetMain(true);
    EXPECT_EQ(Camera::Main(), &main);
    // The flag stays set through both switches below; an inactive owner or a disabled component is
    // enough on its own to hide the camera from Main().
    main.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main.Owner().SetActive(true);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main.SetEnabled(true);
    Camera& second = SceneObject::Create("second rig").AddComponent<Camera>();
    second.SetMain(true);
    // Both cameras are flagged at this point, so destroying one must leave the other to be found.
    // The reference main dangles from here on.
    runtime.DestroyImmediate(main.Owner());
    EXPECT_EQ(Camera::Main(), &second);
}

TEST(CameraTest, ANewRuntimeStartsWithoutTheLastOnesCameras)
{
    {
        Runtime first;
        SceneObject::Create("rig").AddComponent<Camera>().SetMain(true);
        // Makes sure that the first runtime really had a main camera; without it the check after
        // the block would prove nothing.
        ASSERT_NE(Camera::Main(), nullptr);
    }
    Runtime second;
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace

namespace
{

TEST(CameraTest, ACameraDrawingIntoATextureTakesTheTexturesSizeAndOnlyARenderTarget)
{
    Runtime runtime;
    Camera& camera = SceneObject::Create("studio").AddComponent<Camera>();
    camera.SetTargetTexture(std::make_shared<Texture>(64, 64));
    EXPECT_EQ(camera.TargetTexture(), nullptr) << "a picture in memory is no target";
    // A refused texture leaves the target null, so the size checks below can only come from this
    // one.
    camera.SetTargetTexture(Texture::RenderTarget(300, 600));
    ASSERT_NE(camera.TargetTexture(), nullptr);
    EXPECT_TRUE(camera.TargetTexture()->Pixels().empty()) << "it lives on the GPU only";
    EXPECT_EQ(camera.PixelRect(), glm::vec4(0.0f, 0.0f, 300.0f, 600.0f));
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
    // The centre of a target 600 high is at y 300, against 360 on the virtual screen: projection
    // follows the target's size.
    EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 0.0f, 10.0f}).y, 300.0f, 0.01f);
}

} // namespace
