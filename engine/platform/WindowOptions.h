#pragma once
// WindowOptions: how the game window opens. Portrait 540 x 960 by default; the application
// turns "--size WxH" into width and height with ParseSize.

#include <string>
#include <string_view>

namespace engine {

struct WindowOptions {
    std::string title = "Harborworks";
    int width = 540;  // window size in screen points
    int height = 960;
    bool resizable = true;
    bool highDpi = true;  // draw at the display's full pixel density
    bool vsync = true;
    int maxFps = 60;      // frame pacing when vsync is off or unavailable (0 = unpaced)
    bool hidden = false;  // no visible window (screenshots on a headless display)

    // "WxH" (for example "1080x1920") into width and height; false, leaving both unchanged,
    // when the text is not two whole numbers from 64 to 8192 joined by 'x'.
    static bool ParseSize(std::string_view text, int& width, int& height);
};

}  // namespace engine
