#pragma once
// GalleryOpener: the window gallery's camera. Once play has started it opens each listed
// window over the factory screen the way the game would (with sample arguments for windows
// that take some), lets it animate in, saves a screenshot of the frame, closes it again and
// goes on to the next:
//
//   harborworks --window ShopWindow,SpinWindow --gallery docs/gallery --hidden
//
// writes docs/gallery/ShopWindow_540x960.png, ... With one window and no --gallery it only
// opens that window (a quick look with --screenshot).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Renderer;
}

namespace app {

class GalleryOpener : public engine::Component {
public:
    // Opens `name` as the game would (a sample offline time, a cash reward, the first CEO...).
    static void OpenForGallery(const std::string& name);
    // Frames the gallery needs for `count` windows (boot, then each window in turn).
    static int FramesFor(int count);

    std::vector<std::string> windows;
    std::string folder;                    // where the shots go ("" = no shots)
    engine::Renderer* renderer = nullptr;  // the frame's pixels, read after it is drawn

    GalleryOpener();
    ~GalleryOpener() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    class Shooter;
    void Next();
    int framesInMain_ = 0;
    int current_ = -1;
    int wait_ = 0;
    std::vector<std::string> before_;
    std::unique_ptr<Shooter> shooter_;
};

}  // namespace app
