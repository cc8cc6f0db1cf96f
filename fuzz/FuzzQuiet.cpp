/*
 * Silences engine logging and sets the asset root on the first call; a static flag makes later
 * calls return.
 */
#include "fuzz/FuzzQuiet.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace fuzz {

void Setup() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
}

}  // namespace fuzz
