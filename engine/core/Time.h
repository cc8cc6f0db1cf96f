#pragma once
// Time: the frame clock of a World. Game time is scaled by timeScale (0 pauses it); unscaled
// time always follows the real frame duration. All values are in seconds.

namespace engine {

class Time {
public:
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Game seconds since the world started.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Frames begun so far; the first frame is frame 1.
    long long frameCount() const { return frameCount_; }
    // A longer frame (a hitch, a breakpoint) counts as this much game time at most.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

    // Called by the World at the start of each frame with the real frame duration.
    void BeginFrame(float realSeconds);

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    long long frameCount_ = 0;
};

}  // namespace engine
