#pragma once
// The kinds of a flying reward (the scene's bubble defines them; windows include this).
#include "game/scene/FlyRewardType.h"
