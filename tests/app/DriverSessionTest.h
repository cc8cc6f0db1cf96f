#pragma once
// DriverSessionTest: a test that plays the real executable on a save of its own (a fresh
// folder, removed when the test ends) and reads back what the sessions left there.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "DriverProcess.h"

namespace drivertest {

class DriverSessionTest : public ::testing::Test {
protected:
    // The wall clock the first session starts on, in seconds (2027-01-15 08:00 UTC).
    static constexpr std::int64_t kClock = 1'800'000'000;

    TempFolder folder;
    const std::filesystem::path prefs = folder.path() / "save.sqlite3";
};

}  // namespace drivertest
