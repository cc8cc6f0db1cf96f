// Scenes: loading in place now or at the end of the frame, surviving objects, asynchronous
// loads with dormant objects, and object lookups.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/core/Recorder.h"

namespace coretest {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneSource;
using engine::World;
using testing::ElementsAre;
using testing::IsEmpty;

// Scenes made in code: each is a list of root names; every root gets a recorder tagged with
// its name, and one root is built per Step (so an asynchronous load takes one frame a root).
class CodeScenes final : public SceneSource {
public:
    explicit CodeScenes(Lines& log) : log_(log) {}

    // Keyed by scene name, with the roots in build order. Tests may add entries up to the moment
    // of a load, since Open looks the name up when it is called.
    std::map<std::string, std::vector<std::string>> scenes;
    // Runs on each recorder as it is built (to script behaviour).
    std::function<void(Recorder&)> onBuilt;

    // A null result is how the world learns that a name is unknown. The list of roots is copied
    // into the build, so changing the map later does not disturb a load in progress.
    std::unique_ptr<Build> Open(World& world, const std::string& name) override {
        const auto it = scenes.find(name);
        if (it == scenes.end()) {
            return nullptr;
        }
        return std::make_unique<RootsBuild>(*this, world, it->second);
    }

private:
    // Keeps references to its owner and the world, so both have to outlive the build. The owner is
    // needed for its log and for onBuilt, which is read at each step and not copied.
    class RootsBuild final : public Build {
    public:
        RootsBuild(CodeScenes& owner, World& world, std::vector<std::string> roots)
            : owner_(owner), world_(world), roots_(std::move(roots)) {}
        // Builds at most one root and returns the fraction built so far. With three roots the
        // calls return 1/3, 2/3 and 1. An empty list returns 1 on the first call, which also
        // avoids dividing zero by zero. Calls after the end build nothing and keep returning 1.
        float Step() override {
            if (next_ < roots_.size()) {
                const std::string& name = roots_[next_++];
                GameObject& object = world_.CreateGameObject(name);
                Recorder& r = object.AddComponent<Recorder>(name, owner_.log_);
                // The recorder is already attached here, but an object built by a load has not had
                // its Awake yet. That is why a test can set onAwake in this callback and still see
                // it run.
                if (owner_.onBuilt) {
                    owner_.onBuilt(r);
                }
            }
            return roots_.empty() ? 1.0f : static_cast<float>(next_) / roots_.size();
        }

    private:
        CodeScenes& owner_;
        World& world_;
        std::vector<std::string> roots_;
        size_t next_ = 0;
    };

    Lines& log_;
};

class SceneTest : public WorldTest {
protected:
    void SetUp() override {
        scenes.scenes["Menu"] = {"M1", "M2"};
        scenes.scenes["Main"] = {"F1", "F2", "F3"};
        scenes.scenes["Empty"] = {};
        // The world gets a pointer to the fixture's own scenes, so entries and callbacks that a
        // test adds afterwards take effect.
        world.SetSceneSource(&scenes);
    }
    CodeScenes scenes{log};
};

TEST_F(SceneTest, LoadOutsideAFrameIsImmediate) {
    ASSERT_TRUE(world.LoadScene("Menu"));
    EXPECT_EQ(world.activeScene().name(), "Menu");
    EXPECT_EQ(world.sceneCount(), 2);
    // The exact list shows that each root gets Awake and OnEnable before the next root wakes, and
    // that no Start runs during the load itself.
    EXPECT_THAT(Take(), ElementsAre("M1.Awake", "M1.OnEnable", "M2.Awake", "M2.OnEnable"));

    ASSERT_TRUE(world.LoadScene("Main"));
    // Take hands over the lines recorded since the previous call and clears them, so this holds
    // the events of the second load alone.
    const Lines swap = Take();
    // The order in which the old roots go is left open, while the new roots must wake in the order
    // they are listed.
    EXPECT_THAT(Only(swap, "OnDestroy"),
                testing::UnorderedElementsAre("M1.OnDestroy", "M2.OnDestroy"));
    EXPECT_THAT(Only(swap, "Awake"), ElementsAre("F1.Awake", "F2.Awake", "F3.Awake"));
    EXPECT_EQ(world.activeScene().name(), "Main");
    EXPECT_EQ(world.activeScene().rootCount(), 3);
    EXPECT_EQ(world.GetSceneByName("Menu"), nullptr);
    EXPECT_THAT(Only(Tick(), "Start"), ElementsAre("F1.Start", "F2.Start", "F3.Start"));
}

TEST_F(SceneTest, LoadDuringAFrameHappensAtItsEnd) {
    ASSERT_TRUE(world.LoadScene("Menu"));
    Recorder* m1 = world.FindObjectOfType<Recorder>();
    ASSERT_NE(m1, nullptr);
    // Uses up the first frame, in which M1 and M2 get their Start. Without it those lines would
    // land in the frame examined below and break the check that it has no Start.
    Tick();
    m1->onUpdate = [this](Recorder& self) {
        EXPECT_TRUE(world.LoadScene("Main"));
        EXPECT_EQ(world.activeScene().name(), "Menu") << "nothing changes during the frame";
        self.onUpdate = nullptr;
    };
    Take();
    const Lines frame = Tick();
    // Both iterators point into the same list, so comparing them compares the order of events. M2
    // is the last root of the old scene, so its LateUpdate marks the end of that scene's work in
    // the frame.
    const auto lastLate = std::find(frame.begin(), frame.end(), "M2.LateUpdate");
    const auto firstDestroy = std::find(frame.begin(), frame.end(), "M1.OnDisable");
    ASSERT_NE(lastLate, frame.end()) << "the old scene finishes its frame";
    EXPECT_LT(lastLate, firstDestroy);
    EXPECT_THAT(Only(frame, "Awake"), ElementsAre("F1.Awake", "F2.Awake", "F3.Awake"));
    // The new roots wake at the swap, after the point in the frame where Start runs, so their
    // Start comes with the next Tick.
    EXPECT_THAT(Only(frame, "Start"), IsEmpty());
    EXPECT_EQ(world.activeScene().name(), "Main");
    EXPECT_THAT(Only(Tick(), "Start"), ElementsAre("F1.Start", "F2.Start", "F3.Start"));
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndTheRunningSceneStays) {
    ASSERT_TRUE(world.LoadScene("Menu"));
    LogCapture logged;
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_TRUE(logged.Contains(LogLevel::Error, "no scene named \"Nowhere\""));
    EXPECT_EQ(world.activeScene().name(), "Menu");

    // The same answer when asked during a frame.
    Recorder* m1 = world.FindObjectOfType<Recorder>();
    // Begins as true so that the check below also fails if the hook does not run at all.
    bool answer = true;
    m1->onUpdate = [this, &answer](Recorder& self) {
        answer = world.LoadScene("Nowhere");
        self.onUpdate = nullptr;
    };
    Tick();
    EXPECT_FALSE(answer);
    EXPECT_EQ(world.activeScene().name(), "Menu");
    EXPECT_EQ(world.activeScene().rootCount(), 2);
}

// A missing source gives the same answers as an unknown scene: false from the direct load, and an
// operation that is already done from the asynchronous one, so code waiting for isDone does not
// wait for ever. One error from each call makes two.
TEST_F(SceneTest, WithoutASceneSourceNothingLoads) {
    world.SetSceneSource(nullptr);
    LogCapture logged;
    EXPECT_FALSE(world.LoadScene("Menu"));
    EXPECT_TRUE(world.LoadSceneAsync("Menu")->isDone());
    EXPECT_EQ(logged.Count(LogLevel::Error), 2u);
}

TEST_F(SceneTest, DontDestroyOnLoadKeepsARootAndItsChildren) {
    ASSERT_TRUE(world.LoadScene("Menu"));
    GameObject& keeper = Make("Keeper");
    Add(keeper, "K");
    // The child is not passed to DontDestroyOnLoad itself. It moves with its root, which is why
    // the scene below counts one root and not two.
    MakeRecorder("KChild", &keeper.transform());
    world.DontDestroyOnLoad(keeper);
    world.DontDestroyOnLoad(keeper);  // twice is once
    EXPECT_EQ(keeper.scene(), &world.dontDestroyOnLoadScene());
    EXPECT_EQ(world.dontDestroyOnLoadScene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(world.dontDestroyOnLoadScene().rootCount(), 1);
    Take();
    // Two loads in a row, so the kept objects have to outlast a second swap as well as the first.
    ASSERT_TRUE(world.LoadScene("Main"));
    ASSERT_TRUE(world.LoadScene("Menu"));
    // No line with this prefix means the kept objects were neither disabled and destroyed nor
    // woken again. The scene roots start with M or F, so they cannot match by accident.
    EXPECT_THAT(Take(), testing::Not(testing::Contains(testing::StartsWith("K"))));
    EXPECT_EQ(world.Find("KChild"), keeper.childAt(0));
    EXPECT_THAT(Only(Tick(), "Update"), testing::IsSupersetOf({"K.Update", "KChild.Update"}));
}

TEST_F(SceneTest, DontDestroyOnLoadRefusesAChild) {
    GameObject& parent = Make("parent");
    GameObject& child = Make("child", &parent.transform());
    LogCapture logged;
    world.DontDestroyOnLoad(child);
    EXPECT_TRUE(logged.Contains(LogLevel::Warning, "root objects"));
    EXPECT_EQ(child.scene(), &world.activeScene());
}

TEST_F(SceneTest, UnloadWhereOnDestroyDestroysOtherObjects) {
    // A manager that cleans up what it made, as games do: one object goes with the scene
    // anyway, the other survives loads and goes at the end of the next frame.
    scenes.onBuilt = [this](Recorder& r) {
        // The callback sees each root of both scenes, so the tag limits the clean-up hook to M2.
        if (r.tag() == "M2") {
            r.onDestroy = [this](Recorder&) {
                GameObject* other = world.Find("M1");
                ASSERT_NE(other, nullptr);
                // M1 is already going with its scene, so this asks for a second destruction of the
                // same object. The list checked below allows M1.OnDestroy just once.
                world.Destroy(*other);
                GameObject* stray = world.Find("Stray");
                ASSERT_NE(stray, nullptr);
                world.Destroy(*stray);
            };
        }
    };
    ASSERT_TRUE(world.LoadScene("Menu"));
    // Moved out of the active scene, so the unload leaves it alone and just the explicit Destroy
    // in the hook can end it.
    world.DontDestroyOnLoad(MakeRecorder("Stray").gameObject());
    ASSERT_TRUE(world.LoadScene("Main"));
    EXPECT_THAT(Only(Take(), "OnDestroy"),
                testing::UnorderedElementsAre("M1.OnDestroy", "M2.OnDestroy"));
    // Destroy takes effect at the end of a frame, and a load outside a frame does not bring that
    // forward, so Stray lasts until this Tick.
    EXPECT_THAT(Only(Tick(), "OnDestroy"), ElementsAre("Stray.OnDestroy"));
    EXPECT_THAT(Only(Tick(), "OnDestroy"), IsEmpty()) << "nothing is destroyed twice";
    // What remains is F1, F2 and F3.
    EXPECT_EQ(world.objectCount(), 3u);
}

TEST_F(SceneTest, LoadRequestedFromAwakeDuringALoad) {
    // A start-up object that moves straight on to the next scene.
    scenes.scenes["Boot"] = {"Launch"};
    scenes.onBuilt = [this](Recorder& r) {
        if (r.tag() == "Launch") {
            // The request is accepted at once, but the switch waits until the load in progress has
            // finished waking its objects. Launch therefore still gets OnEnable before it is
            // disabled and destroyed.
            r.onAwake = [this](Recorder&) { EXPECT_TRUE(world.LoadScene("Menu")); };
        }
    };
    ASSERT_TRUE(world.LoadScene("Boot"));
    EXPECT_EQ(world.activeScene().name(), "Menu") << "outside a frame the chain completes at once";
    EXPECT_THAT(Take(), ElementsAre("Launch.Awake", "Launch.OnEnable", "Launch.OnDisable",
                                    "Launch.OnDestroy", "M1.Awake", "M1.OnEnable", "M2.Awake",
                                    "M2.OnEnable"));
    EXPECT_EQ(world.objectCount(), 2u);
}

TEST_F(SceneTest, LoadRequestedFromAHookOutsideALoadWaitsForTheFrameEnd) {
    ASSERT_TRUE(world.LoadScene("Menu"));
    GameObject& object = Make("Portal");
    Recorder& portal = object.AddComponent<Recorder>("Portal", log);
    (void)portal;
    Take();
    // Adding a component to a live object runs its Awake inside the call, so the hook has to be
    // set beforehand. The recorder is made separately for that reason, and its ownership is then
    // passed to the object.
    auto asker = std::make_unique<Recorder>("Asker", log);
    asker->onAwake = [this](Recorder&) { EXPECT_TRUE(world.LoadScene("Main")); };
    object.AddComponent(std::move(asker));
    // No frame is running, yet the load must not happen at once: it would destroy the object while
    // AddComponent is still working on it.
    EXPECT_EQ(world.activeScene().name(), "Menu") << "the asking component is still in its Awake";
    Take();
    const Lines frame = Tick();
    // A superset, because M1 and M2 are destroyed in the same frame.
    EXPECT_THAT(Only(frame, "OnDestroy"),
                testing::IsSupersetOf({"Portal.OnDestroy", "Asker.OnDestroy"}));
    EXPECT_EQ(world.activeScene().name(), "Main");
}

TEST_F(SceneTest, LoadRequestedFromARoutinesFirstStepWaitsForTheFrameEnd) {
    ASSERT_TRUE(world.LoadScene("Menu"));
    Recorder* m1 = world.FindObjectOfType<Recorder>();
    ASSERT_NE(m1, nullptr);
    // World and host are passed as parameters, not captured, because a coroutine's frame keeps its
    // parameters while captures stay in the lambda object.
    auto move = [](World& w, Recorder& self) -> engine::Routine {
        EXPECT_TRUE(w.LoadScene("Main"));
        EXPECT_EQ(self.tag(), "M1") << "the host is still alive after asking";
        co_return;
    };
    m1->StartRoutine(move(world, *m1));
    EXPECT_EQ(world.activeScene().name(), "Menu");
    world.Tick(kFrame);
    EXPECT_EQ(world.activeScene().name(), "Main");
}

// ---- Asynchronous loads

TEST_F(SceneTest, AsyncLoadBuildsOverFramesAndSwapsAtTheEnd) {
    ASSERT_TRUE(world.LoadScene("Menu"));
    Take();
    auto op = world.LoadSceneAsync("Main");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);

    std::vector<float> progress;
    // The limit of 10 turns a load that does not finish into a failed check instead of an endless
    // loop.
    while (!op->isDone() && progress.size() < 10) {
        const Lines frame = Tick();
        // One root is built per frame, so the values are 1/3, 2/3 and 1. The frame that builds the
        // last root also does the swap, which is why three entries are expected.
        progress.push_back(op->progress());
        if (!op->isDone()) {
            // Dormant until the swap: no hooks, not found, the old scene carries on.
            EXPECT_THAT(frame, testing::Each(testing::StartsWith("M"))) << progress.size();
            EXPECT_EQ(world.Find("F1"), nullptr);
            EXPECT_EQ(world.FindObjectOfType<Recorder>()->tag(), "M1");
            EXPECT_EQ(world.activeScene().name(), "Menu");
        } else {
            EXPECT_THAT(Only(frame, "OnDestroy"),
                        testing::UnorderedElementsAre("M1.OnDestroy", "M2.OnDestroy"));
            EXPECT_THAT(Only(frame, "Awake"), ElementsAre("F1.Awake", "F2.Awake", "F3.Awake"));
        }
    }
    ASSERT_TRUE(op->isDone());
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_GT(progress[0], 0.0f);
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_LT(progress[1], 1.0f);
    EXPECT_FLOAT_EQ(progress[2], 1.0f);
    EXPECT_EQ(world.activeScene().name(), "Main");
    EXPECT_FALSE(world.activeScene().isLoading());
    EXPECT_THAT(Only(Tick(), "Start"), ElementsAre("F1.Start", "F2.Start", "F3.Start"));
}

TEST_F(SceneTest, DormantObjectsStayQuietWhenToggled) {
    bool toggled = false;
    scenes.onBuilt = [&toggled](Recorder& r) {
        // Each pair of calls ends where it began, so at the swap every root should look as if it
        // had not been touched: one Awake and one OnEnable.
        r.gameObject().SetActive(false);
        r.gameObject().SetActive(true);
        r.SetEnabled(false);
        r.SetEnabled(true);
        toggled = true;
    };
    auto op = world.LoadSceneAsync("Main");
    // No scene was loaded before, so the world has no other recorders and any line here would have
    // to come from a dormant object.
    EXPECT_THAT(Tick(), IsEmpty());
    EXPECT_TRUE(toggled);
    EXPECT_THAT(Tick(), IsEmpty());
    const Lines swap = Tick();
    ASSERT_TRUE(op->isDone());
    EXPECT_THAT(swap, ElementsAre("F1.Awake", "F1.OnEnable", "F2.Awake", "F2.OnEnable", "F3.Awake",
                                  "F3.OnEnable"));
}

TEST_F(SceneTest, ObjectsMadeDuringAnAsyncLoadBelongToTheOldScene) {
    auto op = world.LoadSceneAsync("Main");
    // The build creates its roots through the same world, so this shows that a load in progress
    // does not claim objects made outside its steps.
    MakeRecorder("Temp");
    EXPECT_EQ(world.Find("Temp")->scene(), &world.activeScene());
    for (int i = 0; i < 5 && !op->isDone(); ++i) {
        Tick();
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(world.Find("Temp"), nullptr) << "unloaded with the scene it was made in";
}

TEST_F(SceneTest, EmptySceneSwapsInTheFirstFrame) {
    auto op = world.LoadSceneAsync("Empty");
    Tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.activeScene().name(), "Empty");
}

TEST_F(SceneTest, AsyncLoadOfAnUnknownSceneIsDoneAtOnce) {
    LogCapture logged;
    auto op = world.LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(logged.Contains(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneTest, SecondAsyncLoadFollowsTheFirst) {
    auto first = world.LoadSceneAsync("Main");
    Tick();
    // Asked for when Main has one of its three roots built. The first load still completes, and
    // Menu takes its place afterwards.
    auto second = world.LoadSceneAsync("Menu");
    for (int i = 0; i < 20 && !second->isDone(); ++i) {
        Tick();
    }
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(world.activeScene().name(), "Menu");
    // M1 and M2 alone; nothing of Main is left over.
    EXPECT_EQ(world.objectCount(), 2u);
    for (size_t i = 0; i < world.activeScene().roots().size(); ++i) {
        // Each root has to refer to the scene that lists it, so a link left pointing at an earlier
        // scene would show here.
        EXPECT_EQ(world.activeScene().roots()[i]->gameObject().scene(), &world.activeScene());
    }
}

TEST_F(SceneTest, ClearDropsAHalfBuiltScene) {
    auto op = world.LoadSceneAsync("Main");
    Tick();
    world.Clear();
    EXPECT_EQ(world.objectCount(), 0u);
    // Three more frames would be enough to build all of Main, so a build that outlived Clear would
    // show up in the object count.
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(world.objectCount(), 0u);
    // The root that was built had not been woken, so dropping it must not produce OnDisable or
    // OnDestroy.
    EXPECT_THAT(Take(), IsEmpty());
}

// ---- Lookups

TEST_F(SceneTest, FindObjectOfTypeFollowsCreationOrderAndSkipsInactive) {
    Recorder& a = MakeRecorder("A");
    Recorder& b = MakeRecorder("B");
    GameObject& parent = Make("parent");
    Recorder& c = MakeRecorder("C", &parent.transform());
    a.gameObject().transform().SetAsLastSibling();  // sibling order does not matter
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), &a);
    a.gameObject().SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), &b);
    b.gameObject().SetActive(false);
    // C is now inactive through its parent although its own flag is unchanged, so turning the
    // parent on again is enough to make it findable.
    parent.SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    parent.SetActive(true);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), &c);

    a.gameObject().SetActive(true);
    std::vector<Recorder*> all;
    world.FindObjectsOfType(all);
    // A comes first although it was reactivated last: the order follows creation, not activation.
    // B is still off and is left out.
    EXPECT_THAT(all, ElementsAre(&a, &c));
    EXPECT_EQ(world.FindObjectOfType<engine::Transform>(), &a.transform());
    EXPECT_EQ(world.Find("B"), nullptr);
    EXPECT_EQ(world.Find("C"), &c.gameObject());
}

}  // namespace
}  // namespace coretest
