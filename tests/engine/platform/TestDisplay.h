#pragma once
// TestDisplay: an X display for window tests. Uses $DISPLAY when set; otherwise starts a
// private Xvfb server for this test process (stopped at exit). False when neither works,
// and the test should skip.

namespace engine::testing {

bool EnsureDisplay();

}  // namespace engine::testing
