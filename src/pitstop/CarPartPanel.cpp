/*
 * Instantiates the type registration for the marker component, which has no behaviour of its own.
 */
#include "pitstop/CarPartPanel.h"

#include "platform/content/RegisteredType.h"

template struct RegisteredType<CarPartPanel>;
