#pragma once
// Marks the indicator panel shown over a broken part.
#include "platform/scene/Behaviour.h"

class CarPartPanel : public Behaviour {};
