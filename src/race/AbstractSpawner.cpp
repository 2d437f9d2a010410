#include "race/AbstractSpawner.h"
