/*
 * Walks the table in order, skips null buttons and hands each action to its button's onClick
 * event, adding or removing it as `add` says.
 */
#include "engine/gui/ButtonBindings.h"

#include "engine/gui/Button.h"

namespace engine {

void ButtonBindings::Set(bool add, std::initializer_list<Binding> bindings) {
    for (const Binding& binding : bindings) {
        if (binding.button == nullptr) {
            continue;
        }
        if (add) {
            binding.button->onClick().AddListener(binding.action);
        } else {
            binding.button->onClick().RemoveListener(binding.action);
        }
    }
}

}  // namespace engine
