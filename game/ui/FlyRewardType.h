#pragma once
// The kinds of a flying reward, and of the HUD's timer rows.
enum class FlyRewardType { Coin = 0, AutoCollect = 1, Boost = 2 };
