#include "controller/Character/GroundSurface.h"
