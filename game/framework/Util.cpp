/*
 * Fills texts and images found by the GetChildControl helpers; a null widget is skipped, so a
 * lookup result can be passed straight in.
 */
#include "game/framework/Util.h"

#include <span>

#include "engine/core/Log.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "game/framework/LocalAssetMgr.h"
#include "game/framework/TextFormat.h"

void Util::SetText(engine::Text* text, std::string_view format,
                   std::initializer_list<FormatArg> args) {
    if (text) {
        text->SetText(
            TextFormat::Apply(format, std::span<const FormatArg>(args.begin(), args.size())));
    }
}

void Util::SetSprite(engine::Image* image, std::string_view spriteName, std::string_view atlasName,
                     bool setNative) {
    if (!image) {
        return;
    }
    auto sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
    if (!sprite) {
        engine::Log::Error("Sprite is null " + std::string(atlasName) + "/" +
                           std::string(spriteName));
    }
    // A failed load is passed on as well, so the image does not keep showing its previous sprite.
    // The size follows last because it depends on the sprite.
    image->SetSprite(sprite);
    if (setNative) {
        image->SetNativeSize();
    }
}
