#pragma once
// ServiceRecorder: watches the game's service slots (GameServices) during a headless run and
// keeps what happened since it was last drained: the message tips shown, the windows asked to
// open and the analytics design events. It wraps the slots, so whatever filled them before
// still runs.

#include <memory>
#include <string>
#include <vector>

namespace app {

class ServiceRecorder {
public:
    // Wraps the current slots; the recorder must outlive the run (slots point at it).
    void Attach();
    // Puts back the slots as they were before Attach.
    void Detach();
    ServiceRecorder();
    ~ServiceRecorder();
    ServiceRecorder(const ServiceRecorder&) = delete;
    ServiceRecorder& operator=(const ServiceRecorder&) = delete;

    struct Record {
        std::vector<std::string> tips;
        std::vector<std::string> windows;
        std::vector<std::string> events;
    };
    // What happened since the last call, and forgets it.
    Record Drain();
    const Record& pending() const { return record_; }

private:
    Record record_;
    bool attached_ = false;
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

}  // namespace app
