/*
 * Checks how window sizes and run arguments are read from text, and how the haptics and
 * store-rating hooks behave with and without a backend or handler installed. The parsing tests
 * start from known values, so a field left alone can be told from one that was written. The
 * service tests change static state that outlives them, so they put it back before they end.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlatformApp.h"
#include "engine/platform/StoreRating.h"

namespace engine {
namespace {

TEST(WindowOptions, ParseSizeAcceptsOnlyWholeSizesInRange) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // 64x64 passes and 63x100 fails, which pins the lower bound of the width at 64.
    const Case cases[] = {
        {"1080x1920", true, 1080, 1920}, {"540X960", true, 540, 960}, {"64x64", true, 64, 64},
        {"63x100", false, 0, 0},         {"100x9000", false, 0, 0},   {"x960", false, 0, 0},
        {"540x", false, 0, 0},           {"540x960x2", false, 0, 0},  {"-540x960", false, 0, 0},
        {"540 x 960", false, 0, 0},      {"", false, 0, 0},           {"abc", false, 0, 0}};
    for (const Case& c : cases) {
        // No row holds 7 or 9, so a refused text that still wrote half its size shows: "540x" must
        // leave 7 and 9, not 540 and 9.
        int w = 7;
        int h = 9;
        EXPECT_EQ(WindowOptions::ParseSize(c.text, w, h), c.ok) << c.text;
        EXPECT_EQ(w, c.ok ? c.w : 7) << c.text;
        EXPECT_EQ(h, c.ok ? c.h : 9) << c.text;
    }
}

TEST(RunArguments, ReadTheRunOptionsAndLeaveTheRest) {
    const char* argv[] = {"harborworks", "--scene", "Showcase",     "--size", "1080x1920",
                          "--frames",    "30",      "--screenshot", "out.png"};
    RunOptions options;
    // The count includes the program name: 1 + 4 pairs = 9. The unread --scene pair must not make
    // the result false.
    EXPECT_TRUE(ParseRunArguments(9, argv, options));
    EXPECT_EQ(options.window.width, 1080);
    EXPECT_EQ(options.window.height, 1920);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.screenshotPath, "out.png");
}

TEST(RunArguments, BadValuesAreReportedAndAScreenshotImpliesOneFrame) {
    LogCapture log;
    const char* argv[] = {"hw", "--size", "huge", "--frames", "-3", "--screenshot", "a.png"};
    RunOptions options;
    // Parsing goes on past a bad value: "huge" leaves the width at 540, and the later --screenshot
    // still brings frames to 1 after -3 is refused.
    EXPECT_FALSE(ParseRunArguments(7, argv, options));
    EXPECT_EQ(options.window.width, 540);
    EXPECT_EQ(options.frames, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "--size"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "--frames"));
}

TEST(PlatformServices, HapticsAndRatingHaveQuietDefaultsAndReplaceableBackends) {
    LogCapture log;
    Haptics::Impact(HapticStyle::Light);  // the silent default
    EXPECT_EQ(log.Lines().size(), 0u);
    auto logged = std::make_shared<LogHaptics>();
    Haptics::SetBackend(logged);
    Haptics::Impact(HapticStyle::Medium);
    EXPECT_EQ(logged->pulses(), 1);
    EXPECT_TRUE(log.Contains("medium"));
    // Null brings the silent default back. The test's own pointer keeps the old backend alive, so
    // its count can be read afterwards.
    Haptics::SetBackend(nullptr);
    Haptics::Impact(HapticStyle::Heavy);
    EXPECT_EQ(logged->pulses(), 1);

    // The count is shared by the process, so only its increase is compared.
    const int before = StoreRating::requestCount();
    int handled = 0;
    StoreRating::SetHandler([&] { ++handled; });
    StoreRating::RequestReview();
    // The handler refers to a local variable and must be gone before the test returns.
    StoreRating::SetHandler({});
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(StoreRating::requestCount(), before + 1);
}

// Without a vibration device (a desktop, the test machine) the device backend is none and says
// so; pulses then go to the silent default. Stronger pulses last longer.
TEST(PlatformServices, DeviceHapticsOpenOnlyWithADevice) {
    LogCapture log;
    const std::shared_ptr<HapticsBackend> device = OpenDeviceHaptics();
    if (device == nullptr) {
        EXPECT_TRUE(log.Contains("Haptics: no vibration")) << "the reason is logged";
    } else {
        device->Impact(HapticStyle::Light);  // a machine with a rumble device: it plays
    }
    // PulseOf is asked directly, so these checks hold with or without a device.
    EXPECT_LT(PulseOf(HapticStyle::Light).milliseconds, PulseOf(HapticStyle::Medium).milliseconds);
    EXPECT_LT(PulseOf(HapticStyle::Medium).milliseconds, PulseOf(HapticStyle::Heavy).milliseconds);
    EXPECT_LE(PulseOf(HapticStyle::Heavy).strength, 1.0f);
}

}  // namespace
}  // namespace engine
