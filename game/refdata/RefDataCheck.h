#pragma once
// RefDataCheck: checks the loaded tables against what the game's code assumes, and lists every
// problem as one readable line ("floor 13: Factory 1, expected 2 ...").
//
// Checked: floors numbered 1, 2, 3, ... ten per factory; worlds with ids counting up by 1 to
// 105 over consecutive factories; a scene template and safe names for every factory; a speed
// for every level; CEO skills that exist and bonuses that keep prices and times positive; shop
// items that can be taken; scripted missions that can complete; unit suffixes from key 0 for
// every double; and no gain, price, income or payout beyond the double range at the extremes
// (EconomyBounds). The sign-in and task tables are checked when they are loaded.
//
// Boosts stack by adding their multiples (2 + 4 + ... + 1000 = 1691), and the offline payment
// multiplies that sum by the income and the seconds away: at the last floors this passes the
// double range for any table with a useful speed or CEO bonus, so it is a caution, not a
// problem of the data.

#include <string>
#include <vector>

class RefDataCheck {
public:
    // The ids of the first and last world; the portal leads on below the last.
    static constexpr int kFirstWorld = 101;
    static constexpr int kLastWorld = 105;
    static constexpr int kFloorsPerFactory = 10;

    // Every problem found in the loaded registries; empty when the data is sound.
    static std::vector<std::string> Run();
    // Extremes that no sound table can keep in range, for the code that pays them to guard:
    // today the offline reward with every boost kind running at the end of the game.
    static std::vector<std::string> Cautions();
};
