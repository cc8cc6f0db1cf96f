#pragma once
// SignState: how one day of the sign-in calendar shows.

enum class SignState : int {
    CanSign = 0,
    Signed = 1,
    SignLock = 2,
};
