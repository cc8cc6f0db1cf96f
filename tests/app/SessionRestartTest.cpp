// A process may play several sessions one after the other (the benchmarks, the balance
// simulator, tests): the second one must boot on fresh windows, never on pointers or cached
// lookups left behind by the first one's world.

#include <gtest/gtest.h>

#include "app/HeadlessSession.h"
#include "app/PrefsSetup.h"
#include "engine/data/Resources.h"
#include "game/framework/Send.h"
#include "game/ui/WindowMgr.h"

namespace {

constexpr std::int64_t kClockMs = 1'800'000'000'000;

void PlayOneSession() {
    app::HeadlessSession session(60, kClockMs);
    ASSERT_TRUE(session.Boot("Main", 10.0));
    session.RunSeconds(5);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("MainWindow"));
    // The main window's mission badge and coin refresh on the bus, as in play.
    Send::SendMsg(SendType::MissionTip);
    session.RunFrames(5);
    ASSERT_TRUE(session.InMain());
}

TEST(SessionRestart, TwoSessionsInARowBothReachPlay) {
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        app::InstallTemporaryPrefs();
        PlayOneSession();
    }
}

}  // namespace
