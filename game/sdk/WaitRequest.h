#pragma once
// WaitRequest: the pacing of one advertisement kind's requests. Every request waits
// DELAY_TIME (1 s) before the next; consecutive load failures add 0, 1, 2, 4, 8 ... seconds,
// at most 256 s, counted from the failure (what is left of the request's own wait, or now);
// a successful load clears both.

namespace VornGames::Bundles::Internal {

enum class RequestType : int { Inter = 0, Reward = 1, Banner = 2 };
const char* RequestTypeName(RequestType type);

class WaitRequest {
public:
    static constexpr float DELAY_TIME = 1.0f;

    explicit WaitRequest(RequestType type) : m_requestType(type) {}

    bool IsReadyRequest() const { return waitTime <= 0.0f; }
    void AddDelayTime() { waitTime += DELAY_TIME; }
    void AddFailTime();
    void RemoveFailTime() {
        waitTime = 0.0f;
        RequestCount = 0;
    }
    // The per-frame countdown.
    void Tick(float seconds) {
        if (waitTime > 0.0f) {
            waitTime -= seconds;
        }
    }
    RequestType CurType() const { return m_requestType; }

    float waitTime = 0.0f;
    int RequestCount = 0;

private:
    RequestType m_requestType;
};

}  // namespace VornGames::Bundles::Internal
