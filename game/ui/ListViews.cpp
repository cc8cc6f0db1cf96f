/*
 * Finds and hides the pattern card of a list, then makes further cards beside it from a template.
 * FindTemplate comes first, since its result tells MakeCard the world, parent and name to use. A
 * null pattern passes through MakeCard without a second log entry.
 */
#include "game/ui/ListViews.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"

engine::GameObject* ListViews::FindTemplate(const engine::Transform& root, std::string_view path) {
    engine::Transform* node = root.Find(path);
    if (node == nullptr) {
        engine::Log::Error("ListViews: no card pattern \"" + std::string(path) + "\" in " +
                           root.gameObject().name());
        return nullptr;
    }
    node->gameObject().SetActive(false);
    return &node->gameObject();
}

engine::GameObject* ListViews::MakeCard(const engine::GameObject* pattern,
                                        const std::string& templatePath) {
    if (pattern == nullptr) {
        return nullptr;
    }
    const auto card = engine::Resources::Load<engine::Template>(templatePath);
    if (!card) {
        engine::Log::Error("ListViews: no card template \"" + templatePath + "\"");
        return nullptr;
    }
    engine::GameObject* made = pattern->world().Instantiate(*card, pattern->transform().parent());
    if (made != nullptr) {
        made->SetName(pattern->name());
        // New cards start hidden like the pattern, so nothing shows until a view has filled its
        // card and switched it on.
        made->SetActive(false);
    }
    return made;
}
