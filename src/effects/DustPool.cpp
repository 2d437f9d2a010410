#include "effects/DustPool.h"

#include <algorithm>

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"
#include "platform/time/Time.h"

namespace {
// Frame times add up in floating point: six frames of 1/60 s may come to a hair under
// 0.1 s, which would drop every sixth puff at 60 frames a second.
constexpr double kTimeSlack = 1e-5;  // seconds
}  // namespace

void DustPool::Describe(TypeInfo<DustPool>& t) {
  t.Field("_dustPart", &DustPool::_dustPart);
  t.Field("_size", &DustPool::_size, FieldRange::Between(0, 4096));
  t.Method("DustStep", &DustPool::DustStep);
}

template struct RegisteredType<DustPool>;

void DustPool::Start() { Build(); }

void DustPool::Build() {
  if (_built) return;
  _built = true;
  _tBetween = 0.1f;
  for (int i = 0; i < _size; ++i)
    if (GameObject* puff = MakePuff()) puff->SetActive(false);
}

GameObject* DustPool::MakePuff() {
  if (!_dustPart) return nullptr;
  GameObject* puff =
      GameObject::Instantiate(_dustPart.Get(), transform()->Position(), QuatIdentity());
  if (puff) _dustPool.emplace_back(puff);
  return puff;
}

GameObject* DustPool::FreePuff() {
  // A copy destroyed by someone else is no longer ours to hand out.
  std::erase_if(_dustPool, [](const Ref<GameObject>& p) { return !p; });
  for (const Ref<GameObject>& p : _dustPool)
    if (!p->ActiveSelf()) return p.Get();
  return nullptr;
}

void DustPool::DustStep() {
  const double now = Time::GameTime();
  if (now + kTimeSlack < _time + _tBetween) return;
  Build();
  if (GameObject* puff = FreePuff()) {
    puff->transform()->SetPosition(transform()->Position());
    puff->SetActive(true);
  } else if (GameObject* fresh = MakePuff()) {
    fresh->SetActive(true);
  }
  _time = now;
}

// Switched off, the emitter shows nothing but keeps its copies, so that switched on
// again it hands out live puffs.
void DustPool::OnDisable() {
  for (const Ref<GameObject>& p : _dustPool)
    if (p) p->SetActive(false);
}

void DustPool::OnDestroy() {
  for (const Ref<GameObject>& p : _dustPool)
    if (p) GameObject::Destroy(p.Get());
  _dustPool.clear();
}
