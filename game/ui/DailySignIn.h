#pragma once
// DailySignIn: the sign-in calendar greets the player once a day, at the first launch of that
// day (the player's local calendar), after the offline window: when a day can be claimed and
// the first-time guidance is not running, SignWindow is asked for at a quiet moment
// (QuietOpener, which also waits for the offline window to close). The day is counted as
// offered at that first launch whatever happens, so a later launch of the same day, or the
// first launch of a new player (the guidance comes first), opens nothing; nor does a launch
// whose date lies before the last one counted (a clock set back).
//
// "SignOfferDay" keeps the local date of the last launch that counted.

class DailySignIn {
public:
    static constexpr const char* SIGN_OFFER_DAY_KEY = "SignOfferDay";

    // At the start of play (the main window opening). True when the window was asked for.
    static bool OnLaunch();
};
