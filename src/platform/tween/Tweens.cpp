/*
 * Forwards tween requests to the current module's registry and wraps transform properties as
 * getter and setter pairs. Starting a tween goes through Registry, which warns when there is no
 * module, and the caller then gets a default handle that can still be chained. Kill and Count ask
 * for the module themselves, so without one they return 0 and log nothing. The transform helpers
 * pass the transform's owner as the target, which ties the tween's life to that object.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenModule.h"

namespace fm {

TweenRegistry* Tweens::Registry() {
  TweenModule* module = TweenModule::CurrentOrNull();
  if (module == nullptr) {
    Log::Warning("Tweens: no tween module; the tween does nothing");
    return nullptr;
  }
  return &module->Registry();
}

Tween Tweens::To(Ref<GameObject> target, std::function<float()> get, std::function<void(float)> set, float end,
                 float duration) {
  TweenRegistry* r = Registry();
  return r ? r->To(target, std::move(get), std::move(set), end, duration) : Tween();
}

Tween Tweens::To(Ref<GameObject> target, std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                 const glm::vec2& end, float duration) {
  TweenRegistry* r = Registry();
  return r ? r->To(target, std::move(get), std::move(set), end, duration) : Tween();
}

Tween Tweens::To(Ref<GameObject> target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                 const glm::vec3& end, float duration) {
  TweenRegistry* r = Registry();
  return r ? r->To(target, std::move(get), std::move(set), end, duration) : Tween();
}

Tween Tweens::To(Ref<GameObject> target, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                 const glm::vec4& end, float duration) {
  TweenRegistry* r = Registry();
  return r ? r->To(target, std::move(get), std::move(set), end, duration) : Tween();
}

// The setters may hold the transform's address: a tween dies with its target object before its
// setter could run again.
Tween Tweens::ScaleTo(Transform& transform, const glm::vec3& end, float duration) {
  Transform* t = &transform;
  // Spelling out the std::function types names the intended To overload instead of leaving it to
  // what the lambdas convert to.
  return To(
      Ref<GameObject>(t->Owner()), std::function<glm::vec3()>([t] { return t->LocalScale(); }),
      std::function<void(const glm::vec3&)>([t](const glm::vec3& v) { t->SetLocalScale(v); }), end, duration);
}

Tween Tweens::ScaleTo(Transform& transform, float end, float duration) {
  // The single number fills all three components, so a scale of (1, 2, 1) sent to 3 ends as (3, 3,
  // 3).
  return ScaleTo(transform, glm::vec3(end), duration);
}

Tween Tweens::ScaleAxisTo(Transform& transform, int axis, float end, float duration) {
  Transform* t = &transform;
  // Clamped before capture, since the lambdas index a vector with it on each read and write: -1
  // becomes 0 and 5 becomes 2.
  axis = std::clamp(axis, 0, 2);
  return To(
      Ref<GameObject>(t->Owner()), std::function<float()>([t, axis] { return t->LocalScale()[axis]; }),
      std::function<void(float)>([t, axis](float v) {
        // The scale is read afresh for each write so that the other axes keep their latest values:
        // (2, 3, 4) with axis 1 and v 5 becomes (2, 5, 4).
        glm::vec3 scale = t->LocalScale();
        scale[axis] = v;
        t->SetLocalScale(scale);
      }),
      end, duration);
}

Tween Tweens::MoveTo(Transform& transform, const glm::vec3& end, float duration) {
  Transform* t = &transform;
  return To(
      Ref<GameObject>(t->Owner()), std::function<glm::vec3()>([t] { return t->LocalPosition(); }),
      std::function<void(const glm::vec3&)>([t](const glm::vec3& v) { t->SetLocalPosition(v); }), end, duration);
}

Tween Tweens::ShakeScale(Transform& transform, const ShakeSettings& settings) {
  TweenRegistry* r = Registry();
  // Shake is called on the registry itself, so the null check that To makes elsewhere is needed
  // here.
  if (r == nullptr) return Tween();
  Transform* t = &transform;
  return r->Shake(
      Ref<GameObject>(t->Owner()), [t] { return t->LocalScale(); },
      [t](const glm::vec3& v) { t->SetLocalScale(v); }, settings);
}

int Tweens::Kill(const GameObject& target, bool complete) {
  TweenModule* module = TweenModule::CurrentOrNull();
  return module ? module->Registry().Kill(target, complete) : 0;
}

std::size_t Tweens::Count() {
  TweenModule* module = TweenModule::CurrentOrNull();
  return module ? module->Registry().Count() : 0;
}

}  // namespace fm
