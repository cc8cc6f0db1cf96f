#pragma once
// AdControls: the QA driver's hold on advertising (`ad ...` script lines) and the dump's
// "ads" and "adEvents" fields.
//
//   ad watch             watch the full-screen ad on screen to its end and press its close
//   ad close             leave the ad on screen at once (the back key): early, no reward
//   ad wait reward|inter|banner   frames until that kind has loaded (at most 60 s)
//   ad inter             ask for an interstitial (shown only when the pacing allows)
//   ad banner show|hide  show or hide the banner
//   ad KEY VALUE         the test network's settings: fill, latency, length, interclose,
//                        fail (none|nofill|network|internal), failshow (0|1), seed
//
// While a full-screen ad is on screen it covers the game: the driver refuses the game's
// controls until it is closed.

#include <string>

namespace app {

class HeadlessSession;
class JsonWriter;

namespace AdControls {

// Plays an `ad` line; "" when it had an effect, else why not.
std::string Play(const std::string& word, const std::string& value, HeadlessSession& session);
// A full-screen advertisement covers the screen.
bool CoversScreen();
// "ads": each format's state and the creative on screen; "adEvents": the analytics events
// stored since the previous dump, as the export prints them.
void WriteDump(JsonWriter& w);
// Starts a run: events stored before it are not shown.
void ResetDumpMark();

}  // namespace AdControls
}  // namespace app
