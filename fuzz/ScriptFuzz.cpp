// Driver scripts of any shape through the script parser: refused with a line and a reason, or
// parsed into commands whose numbers stay inside the driver's bounds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::ParsedScript script = app::ScriptParser::Parse(text);
    if (!script.error.empty() && !script.commands.empty()) {
        std::abort();  // a refused script plays nothing
    }
    for (const app::ScriptCommand& c : script.commands) {
        if (!std::isfinite(c.seconds) || c.line < 1) {
            std::abort();
        }
        if ((c.op == app::ScriptOp::GiveGold || c.op == app::ScriptOp::GiveDiamond) &&
            c.seconds < 0.0) {
            std::abort();
        }
        if (c.op == app::ScriptOp::Wait && (c.seconds < 0.0 || c.seconds > 86400.0)) {
            std::abort();
        }
    }
    return 0;
}
