#pragma once
// ScriptParser: reads a driver script — one command per line, `#` starts a comment, blank
// lines are skipped — and checks every command's words. The first fault is reported as
// "line N: <reason>". Whether a named factory, floor, CEO or item exists is checked by the
// driver once the tables are loaded.

#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"

namespace app {

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: reason"; empty when the script is sound
};

class ScriptParser {
public:
    static ParsedScript Parse(std::string_view text);
};

}  // namespace app
