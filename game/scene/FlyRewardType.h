#pragma once
// FlyRewardType: the kinds of reward the flying bonus bubble offers.

enum class FlyRewardType { Coin = 0, AutoCollect = 1, Boost = 2 };
