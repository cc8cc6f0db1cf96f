#pragma once
// ProduceAcc: one tap of a floor's speed-up button; it speeds the floor up for two seconds.
// A floor has twelve of them, made once.

class FloorInfo;

class ProduceAcc {
public:
    explicit ProduceAcc(FloorInfo& floor) : floorInfo(&floor) {}

    // Marks the tap active from now.
    void Use();
    // Counts `deltaTime` seconds (not boosted); after maxTime the tap ends.
    void m_Update(float deltaTime);

    // ---- data
    FloorInfo* floorInfo = nullptr;
    bool inUse = false;
    float curTime = 0.0f;  // seconds since the tap
    float maxTime = 2.0f;  // seconds a tap lasts

private:
    // The tap is over: the slot rests and the floor slows down by one step.
    void End();
};

// Inline: the floor walks its twelve slots every frame while a tap runs.
inline void ProduceAcc::m_Update(float deltaTime) {
    if (!inUse) {
        return;
    }
    curTime += deltaTime;
    if (curTime >= maxTime) {
        End();
    }
}
