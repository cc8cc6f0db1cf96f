#pragma once
// DumpWriter: the driver's `dump` line — the economy's state as one line of JSON (wallet,
// factories and floors, CEOs, missions, boosts) and what the recorder saw since the previous
// dump (tips, windows asked to open, analytics design events). docs/headless.md lists the
// fields.

#include <string>
#include <vector>

#include "app/ServiceRecorder.h"

namespace app {

class DumpWriter {
public:
    // `openNow`: the windows open at the dump, in the order they were opened ("openWindows").
    static std::string Write(const ServiceRecorder::Record& since,
                             const std::vector<std::string>& openNow = {});
};

}  // namespace app
