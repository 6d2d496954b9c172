/*
 * Registers the light with the render scene while it is enabled, and reads its direction from the
 * transform on each call.
 */
#include "platform/render/SunLight.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderScene.h"

namespace fm {

glm::vec3 SunLight::Direction() const { return glm::normalize(GetTransform().Forward()); }

void SunLight::OnEnabled() { RenderScene::Get().Add(*this); }

void SunLight::OnDisabled() { RenderScene::Get().Remove(*this); }

}  // namespace fm
