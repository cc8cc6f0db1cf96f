#pragma once
// LoadingWindow: the loading screen's hand-over to the Main state. It shows for at least
// limitTime seconds of game time and until the start-up has initialised every manager
// (Launch.init), whichever comes last; then it switches to Main, once.
//
// This is the window's state logic only; the window manager gives it its visuals.

class LoadingWindow {
public:
    // Opening restarts the count.
    void OnPreOpen();
    // One frame of `deltaTime` seconds of game time.
    void Update(float deltaTime);

    // ---- data
    float curTime = 0.0f;    // seconds shown so far
    float limitTime = 3.0f;  // seconds shown at least
    bool complete = false;   // the switch to Main has been made
    bool outTime = false;    // the minimum time had passed when it switched
};
