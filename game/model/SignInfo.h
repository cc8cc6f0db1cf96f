#pragma once
// SignInfo: one day of the daily sign-in (RefSign row) and whether it can be claimed now.

#include "game/model/SignState.h"

class RefSign;

class SignInfo {
public:
    explicit SignInfo(const RefSign& ref) : refSign(&ref) {}

    // Signed up to SignDay; the day after it can be signed once a calendar day has passed
    // since the last sign-in; every later day is locked.
    void Refresh();

    // ---- data
    const RefSign* refSign = nullptr;
    SignState signState = SignState::SignLock;
};
