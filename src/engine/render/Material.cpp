/*
 * Builds the lava preset: a white material with its lava flag set.
 */
#include "engine/render/Material.h"

namespace Engine
{

std::shared_ptr<Material> Material::Lava()
{
    auto material = std::make_shared<Material>(glm::vec4(1.0f));
    material->SetLava(true);
    return material;
}

} // namespace Engine
