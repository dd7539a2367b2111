#include "controller/Character/Skins/SkinShapes.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace
{

// Every shape is closed and convex about its centre (the torus about its ring): its normals face
// outwards and its triangles wind so their faces do too, or the body would be lit from inside.
TEST(SkinShapes, FaceOutwardsForEveryShapeAndProportion)
{
    using S = SkinTemplate::Shape;
    for (S shape : {S::Capsule, S::Sphere, S::Box, S::Cylinder, S::Cone})
    {
        for (const glm::vec3 size : {glm::vec3(0.36f, 0.6f, 0.26f), glm::vec3(0.2f, 0.1f, 0.3f)})
        {
            SkinShapes::Buffer buffer;
            SkinShapes::Append(buffer, shape, size, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec4(1.0f));
            ASSERT_FALSE(buffer.Empty());
            for (size_t i = 0; i + 2 < buffer.Indices.size(); i += 3)
            {
                const glm::vec3& a = buffer.Positions[buffer.Indices[i]];
                const glm::vec3& b = buffer.Positions[buffer.Indices[i + 1]];
                const glm::vec3& c = buffer.Positions[buffer.Indices[i + 2]];
                const glm::vec3 face = glm::cross(b - a, c - a);
                EXPECT_GE(glm::dot(face, (a + b + c) / 3.0f), -1e-7f) << SkinTemplate::ShapeName(shape);
            }
            for (size_t i = 0; i < buffer.Positions.size(); ++i)
            {
                EXPECT_GT(glm::dot(buffer.Normals[i], buffer.Positions[i]), -1e-4f)
                    << SkinTemplate::ShapeName(shape) << " vertex " << i;
            }
        }
    }
}

} // namespace
