#pragma once
// RefDataCheck: checks the loaded tables against what the game's code assumes, and lists every
// problem as one readable line ("floor 13: Factory 1, expected 2 ...").
//
// Checked: floors numbered 1, 2, 3, ... ten per factory; worlds with ids counting up by 1 from
// 101 over consecutive factories (the last row is the last world: no portal leads on from it); a
// scene template and safe names for every factory; a speed for every level; CEO skills that exist
// and bonuses that keep prices and times positive; shop items that can be taken; scripted missions
// that can complete; unit suffixes from key 0 for every double; and no gain, price, income or
// payout beyond the double range at the extremes (EconomyBounds). The sign-in and task tables are
// checked when they are loaded.
//
// Boosts stack by adding their multiples (2 + 4 + ... + 1000 = 1691), and the offline payment
// multiplies that sum by the income and the seconds away: at the last floors this passes the
// double range for any table with a useful speed or CEO bonus, so it is a caution, not a
// problem of the data.

#include <string>
#include <vector>

class RefDataCheck {
public:
    // The id of the first world; the world table's last row is the last world.
    static constexpr int kFirstWorld = 101;
    static constexpr int kFloorsPerFactory = 10;

    // How many floors the economy can hold. A floor's cash per product, its prices and its
    // income grow tenfold per floor (10^(floor - 1)), so every floor added multiplies the largest
    // amounts by ten; a double stops at 1.8E+308. `floors` is the tables' count, `ceiling` the
    // largest count whose extremes (every floor at level 25, every CEO at level 5) stay in range.
    struct FloorCeiling {
        int floors = 0;
        int ceiling = 0;
        std::string Explain() const;
    };
    static FloorCeiling Ceiling();

    // Every problem found in the loaded registries; empty when the data is sound.
    static std::vector<std::string> Run();
    // Extremes that no sound table can keep in range, for the code that pays them to guard:
    // today the offline reward with every boost kind running at the end of the game.
    static std::vector<std::string> Cautions();
};
