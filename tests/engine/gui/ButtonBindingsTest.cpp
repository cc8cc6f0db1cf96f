// A panel's (button, handler) table bound and unbound in one call; missing buttons passed over.

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/ButtonBindings.h"

namespace engine {
namespace {

class Panel : public Component {
public:
    void OnBuyClick() { ++buys; }
    void OnCloseClick() { ++closes; }
    int buys = 0;
    int closes = 0;
};

TEST(ButtonBindingsTest, ATableIsBoundAndUnboundTogetherPassingOverMissingButtons) {
    World world;
    auto& panel = world.CreateGameObject("Panel").AddComponent<Panel>();
    auto& buy = world.CreateGameObject("Buy").AddComponent<Button>();
    auto& close = world.CreateGameObject("Close").AddComponent<Button>();
    // The table is built anew on each call, so unbinding has to match by target and method, not by
    // the same action object. The buy button has two rows with different handlers, which count as
    // two listeners.
    auto bind = [&](bool add) {
        ButtonBindings::Set(add, {{&buy, {&panel, &Panel::OnBuyClick}},
                                  {nullptr, {&panel, &Panel::OnBuyClick}},
                                  {&close, {&panel, &Panel::OnCloseClick}},
                                  {&buy, {&panel, &Panel::OnCloseClick}}});
    };
    bind(true);
    bind(true);  // bound twice: each listener still once
    EXPECT_EQ(buy.onClick().listenerCount(), 2);
    EXPECT_EQ(close.onClick().listenerCount(), 1);
    buy.onClick().Invoke();
    close.onClick().Invoke();
    EXPECT_EQ(panel.buys, 1);
    // One close comes from the second row of the buy button and one from the close button itself.
    EXPECT_EQ(panel.closes, 2);

    // Another listener on the same button stays.
    auto& other = world.CreateGameObject("Other").AddComponent<Panel>();
    buy.onClick().AddListener({&other, &Panel::OnBuyClick});
    // The other panel uses the same method on a different target, so its listener is no match for
    // the table and stays.
    bind(false);
    EXPECT_EQ(buy.onClick().listenerCount(), 1);
    EXPECT_EQ(close.onClick().listenerCount(), 0);
    buy.onClick().Invoke();
    EXPECT_EQ(other.buys, 1);
    EXPECT_EQ(panel.buys, 1);

    ButtonBindings::Add({{&close, {&panel, &Panel::OnCloseClick}}});
    close.onClick().Invoke();
    ButtonBindings::Remove({{&close, {&panel, &Panel::OnCloseClick}}});
    // Invoked after Remove, this adds nothing: closes goes from 2 to 3 through the earlier Invoke
    // alone.
    close.onClick().Invoke();
    EXPECT_EQ(panel.closes, 3);
}

}  // namespace
}  // namespace engine
