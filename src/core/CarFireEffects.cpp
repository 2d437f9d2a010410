/*
 * Turns the share of health left into a flame count, then stops every flame before restarting the
 * first ones, so each call to Show restarts the fire.
 */
#include "core/CarFireEffects.h"

#include "platform/scene/GameObject.h"

namespace {
constexpr int kMaxFires = 3;
}  // namespace

int CarFireEffects::FireCount(float health, float maxHealth) {
  const float r = health / maxHealth;
  // Each bound belongs to the fiercer step: 50 of 100 gives two flames, 81 of 100 none.
  return r <= 0.2f ? 3 : (r <= 0.5f ? 2 : (r <= 0.8f ? 1 : 0));
}

void CarFireEffects::Show(const std::vector<Ref<ParticleSystem>>& fires, float health,
                          float maxHealth) {
  if (fires.empty()) return;
  const int count = FireCount(health, maxHealth);
  for (const auto& fire : fires) {
    if (!fire) continue;
    fire->gameObject()->SetActive(false);
    fire->Stop();
  }
  for (int i = 0; i < count && i < static_cast<int>(fires.size()) && i < kMaxFires; ++i) {
    ParticleSystem* fire = fires[static_cast<size_t>(i)].Get();
    if (!fire) continue;
    fire->gameObject()->SetActive(true);
    fire->Play();
  }
}
