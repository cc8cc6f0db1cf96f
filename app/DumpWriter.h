#pragma once
// DumpWriter: the driver's `dump` line — the economy's state as one line of JSON (wallet,
// factories and floors, CEOs, missions, boosts) and what the recorder saw since the previous
// dump (tips, windows asked to open, analytics design events). docs/headless.md lists the
// fields.

#include <string>

#include "app/ServiceRecorder.h"

namespace app {

class DumpWriter {
public:
    static std::string Write(const ServiceRecorder::Record& since);
};

}  // namespace app
