/*
 * Exposes the fill image and the level handler by name; level 3, for example, fills 0.75.
 */
#include "garage/SkillProgressBar.h"

#include "platform/content/RegisteredType.h"
#include "platform/content/TypeInfo.h"

void SkillProgressBar::Describe(TypeInfo<SkillProgressBar>& t) {
  t.Field("_fillBar", &SkillProgressBar::_fillBar);
  t.Method("OnSkillUpdated", &SkillProgressBar::OnSkillUpdated);
}

template struct RegisteredType<SkillProgressBar>;
