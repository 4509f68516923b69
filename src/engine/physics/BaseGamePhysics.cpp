/*
 * Defines the shared physics pointer, which starts out null.
 */
#include "engine/physics/BaseGamePhysics.h"

BaseGamePhysics* BaseGamePhysics::instance = nullptr;
