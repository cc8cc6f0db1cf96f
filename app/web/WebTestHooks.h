#pragma once
// WebTestHooks: what the browser tests may ask the running page, as functions the page's
// script calls (Module._hw_test_...). They answer only when the page was opened with
// "?hwtest" in its address; a player's page ignores them (the clock cannot be moved).
//
//   hw_test_state()            JSON: {"inMain", "frames", "averageFrameMs", "worstFrameMs",
//                                     "heapBytes", "dump": the driver's dump line}
//   hw_test_find(path)         JSON: where the object "Root/child/..." is on the canvas, in CSS
//                              pixels from its top-left: {"found","active","left","top",
//                              "width","height", "color" of a mesh} (a scene object: the
//                              point it projects to)
//   hw_test_graphics(name)     JSON: every element the interface draws under the objects
//                              named `name` ("FactoryUI", "LevelUp", "Win_ShopWindow"), in
//                              draw order: its path, kind, screen box in CSS pixels, colour
//                              and text
//   hw_test_control(script)    the driver's control commands ("unlock 1\ncollect"), played
//                              through the game's controls; "" or why one had no effect
//   hw_test_max_frame_step(s)  a frame may advance the game up to s seconds (software
//                              rendering in tests runs a few frames per second)
//   hw_test_advance_clock(s)   the wall clock the game reads jumps s seconds ahead

namespace app {

// Reads the page's address and, for a test page, installs the movable clock.
void InstallWebTestHooks();

}  // namespace app
