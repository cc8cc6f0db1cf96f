/*
 * Checks how pooled objects are loaded, reused and lost with their scene, then how poses,
 * settings, vibration and sound behave. The pool tests write small JSON templates to a temporary
 * folder, so a request goes through the real loader the first time, through the template cache
 * after that, and through a free list once an object has been recycled. Folder and name joined by
 * a slash form the key for all of these and also name the copy. The settings and sound tests use
 * the base fixture with its in-memory preferences.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/audio/AudioSource.h"
#include "engine/data/Template.h"
#include "engine/data/TemplateSceneSource.h"
#include "game/framework/PointData.h"
#include "tests/game/framework/startup/StartupFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Templates live on disk here so that tests can add or delete a file midway and see whether the
// pool reads it again.
class PoolTest : public StartupFixture {
protected:
    void SetUp() override {
        // The base goes first because it points Resources at the source assets and resets the
        // pool. The root and the Init call below would be undone if it ran later.
        StartupFixture::SetUp();
        // One folder per test and process: CTest runs cases in parallel.
        root = std::filesystem::temp_directory_path() /
               ("hw_pool_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers are reused, so a folder from an earlier run that ended early may still
        // be there.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Prefab" / "Product");
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before anything loads it.
        std::ofstream(root / "Prefab" / "Product" / "Fish_2.json")
            << R"({"name": "Fish_2", "transform": {"position": [0, 0.5, 0], "scale": [2, 2, 2]}})";
        std::ofstream(root / "Prefab" / "X.json") << R"({"name": "X"})";
        engine::Resources::SetRoot(root);
        engine::InstallTemplateLoader();
        ObjectPool::Instance().Init();
        parent = &world.CreateGameObject("Parent").transform();
        // Moving the parent off the origin makes local and world positions differ: a local x of 0
        // is a world x of 10.
        parent->SetPosition({10, 0, 0});
    }
    void TearDown() override {
        // The base clears the world and points Resources away from the folder before it is
        // deleted.
        StartupFixture::TearDown();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    engine::Transform* parent = nullptr;
};

// The last argument of Get chooses between the template's pose (false) and a reset position
// (true).
TEST_F(PoolTest, FirstRequestLoadsCachesAndNamesTheCopy) {
    ObjectPool& pool = ObjectPool::Instance();
    GameObject* fish = pool.Get("Product", "Fish_2", parent, false);
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->name(), "Product/Fish_2(Clone)");
    EXPECT_TRUE(pool.GODic.count("Product/Fish_2"));
    EXPECT_EQ(&fish->transform().parent()->gameObject(), &parent->gameObject());
    EXPECT_TRUE(Vector3::Approximately(fish->transform().localPosition(), {0, 0.5f, 0}))
        << "the copy takes the template's own local pose";
    EXPECT_TRUE(fish->activeSelf());
    EXPECT_EQ(pool.poolTrans->gameObject().name(), "Pool");
}

// Recycle with true moves the object under the pool root, and the next Get moves it to the new
// parent. Both moves keep the world pose, so (3, 4, 5) comes back and the template's pose isn't
// applied again.
TEST_F(PoolTest, ReturnedObjectComesBackAtItsWorldPose) {
    ObjectPool& pool = ObjectPool::Instance();
    GameObject* fish = pool.Get("Product", "Fish_2", parent, false);
    fish->transform().SetPosition({3, 4, 5});
    pool.Recycle(fish, true);
    EXPECT_FALSE(fish->activeSelf());
    EXPECT_EQ(fish->transform().parent(), pool.poolTrans);
    engine::Transform* other = &world.CreateGameObject("Other").transform();
    GameObject* again = pool.Get("Product", "Fish_2", other, false);
    EXPECT_EQ(again, fish);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().parent(), other);
    EXPECT_TRUE(Vector3::Approximately(again->transform().position(), {3, 4, 5}));
}

// Returned as a then b, they must come out as a then b. A stack would hand out b first.
TEST_F(PoolTest, FreeListsAreFirstInFirstOut) {
    ObjectPool& pool = ObjectPool::Instance();
    GameObject* a = pool.Get("Product", "Fish_2", parent, false);
    GameObject* b = pool.Get("Product", "Fish_2", parent, false);
    EXPECT_NE(a, b) << "a second request while the first is in use makes a second copy";
    pool.Recycle(a, false);
    pool.Recycle(b, false);
    EXPECT_EQ(pool.Get("Product", "Fish_2", parent, false), a);
    EXPECT_EQ(pool.Get("Product", "Fish_2", parent, false), b);
}

TEST_F(PoolTest, CachedTemplateIsNotLoadedAgain) {
    ObjectPool& pool = ObjectPool::Instance();
    pool.Get("Product", "Fish_2", parent, false);
    // With the file gone and the resource cache empty, only the pool's own dictionary can supply
    // the template. The first copy is still in use, so the second request can't be met from a free
    // list.
    std::filesystem::remove(root / "Prefab" / "Product" / "Fish_2.json");
    engine::Resources::ClearCache();
    EXPECT_TRUE(pool.Get("Product", "Fish_2", parent, false));
}

// Leaving out the folder still puts the slash in front, which gives the key "/X".
TEST_F(PoolTest, NoFolderKeysAndResetPose) {
    ObjectPool& pool = ObjectPool::Instance();
    GameObject* x = pool.Get("X", parent, true);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->name(), "/X(Clone)");
    EXPECT_TRUE(pool.GODic.count("/X"));
    GameObject* fish = pool.Get("Product", "Fish_2", parent, true);
    // The template's height of 0.5 is gone after a reset, but its scale of 2 stays.
    EXPECT_TRUE(Vector3::Approximately(fish->transform().localPosition(), Vector3::zero()));
    EXPECT_TRUE(Vector3::Approximately(fish->transform().localScale(), {2, 2, 2}))
        << "scale is kept";
}

// With false the object is only switched off and stays under its parent, so it is also destroyed
// if that parent is.
TEST_F(PoolTest, RecycleWithoutResetKeepsTheParent) {
    ObjectPool& pool = ObjectPool::Instance();
    GameObject* fish = pool.Get("Product", "Fish_2", parent, false);
    pool.Recycle(fish, false);
    EXPECT_EQ(fish->transform().parent(), parent);
    EXPECT_FALSE(fish->activeSelf());
}

TEST_F(PoolTest, MissingTemplateYieldsNothingAndIsTriedAgain) {
    engine::LogCapture log;
    ObjectPool& pool = ObjectPool::Instance();
    EXPECT_FALSE(pool.Get("Product", "Cow_9", parent, false));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Failed Load_UIPrefab from Prefab/Product/Cow_9"));
    // A failed load leaves no entry behind. A cached miss would make the last request fail even
    // though the file exists by then.
    EXPECT_FALSE(pool.GODic.count("Product/Cow_9"));
    std::ofstream(root / "Prefab" / "Product" / "Cow_9.json") << R"({"name": "Cow_9"})";
    EXPECT_TRUE(pool.Get("Product", "Cow_9", parent, false));
}

TEST_F(PoolTest, ASceneLoadThatDestroysPooledObjectsAndTheRootLeavesAWorkingPool) {
    std::filesystem::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes" / "Next.json")
        << R"({"name": "Next", "objects": [{"name": "Ground"}]})";
    engine::TemplateSceneSource source;
    world.SetSceneSource(&source);
    ObjectPool& pool = ObjectPool::Instance();
    // Both copies are made before either is returned, so the free list holds two objects when the
    // scene goes.
    GameObject* a = pool.Get("Product", "Fish_2", parent, false);
    GameObject* b = pool.Get("Product", "Fish_2", parent, false);
    pool.Recycle(a, true);                 // under the pool root
    pool.Recycle(b, false);                // under the parent
    ASSERT_TRUE(world.LoadScene("Next"));  // frees both, the parent and the root

    // The free list still refers to two destroyed objects, so the pool has to pass over them and
    // make a new copy. This overload takes no parent and uses the pool root, which must be made
    // again as well.
    GameObject* fresh = pool.Get("Product", "Fish_2", false);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->activeSelf());
    ASSERT_NE(pool.PoolTrans(), nullptr);
    EXPECT_EQ(fresh->transform().parent(), pool.PoolTrans()) << "a new root in the new scene";
    EXPECT_EQ(pool.PoolTrans()->gameObject().name(), "Pool");
    EXPECT_EQ(pool.PoolTrans()->gameObject().scene(), &world.activeScene());
    pool.Recycle(fresh, true);
    EXPECT_EQ(pool.Get("Product", "Fish_2", false), fresh) << "the new copy is pooled as before";
    // The source is a local variable, so the world has to let go of it before the function
    // returns.
    world.SetSceneSource(nullptr);
}

// The number becomes the text "7" in both the file path and the key.
TEST_F(PoolTest, NumbersAndEnumsAsNames) {
    std::ofstream(root / "Prefab" / "Product" / "7.json") << R"({"name": "7"})";
    GameObject* seven = ObjectPool::Instance().Get("Product", 7, parent, false);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->name(), "Product/7(Clone)");
}

TEST_F(PoolTest, PointDataLocalAndWorld) {
    engine::GameObject& model = world.CreateGameObject("Model", parent);
    model.transform().SetLocalPosition({1, 0, 0});
    model.transform().SetLocalScale({2, 2, 2});
    PointData local(model.transform(), true);
    PointData worldPose(model.transform(), false);
    EXPECT_TRUE(Vector3::Approximately(local.pos, {1, 0, 0}));
    // The parent stands at x = 10 and the model at local x = 1, so the world position is 11.
    EXPECT_TRUE(Vector3::Approximately(worldPose.pos, {11, 0, 0}));
    EXPECT_TRUE(Vector3::Approximately(worldPose.scale, {2, 2, 2}));
    PointData d;
    d.SetPos({1, 2, 3});
    d.Reset();
    // Reset gives a scale of one, since a scale of zero would make an object vanish.
    EXPECT_EQ(d.scale, Vector3::one());
    EXPECT_EQ(d.pos, Vector3::zero());
}

// The preference store is new and empty, so the first values are the defaults: both switches on,
// music at half volume and effects at full.
TEST_F(StartupFixture, SettingsFreshInstallAndMusicSwitch) {
    SoundMgr& sound = world.CreateGameObject("Launch").AddComponent<SoundMgr>();
    Frames(1);  // the players are made on the first start
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.Init();
    EXPECT_TRUE(settings.OpenMusic());
    EXPECT_TRUE(settings.OpenVibrate());
    EXPECT_FLOAT_EQ(sound.musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(sound.soundVolume(), 1.0f);
    ASSERT_TRUE(sound.bgSource);
    EXPECT_TRUE(sound.bgSource->loop());
    EXPECT_EQ(sound.bgSource->gameObject().name(), "musicBg");
    EXPECT_EQ(sound.soundSource->gameObject().name(), "soundGo");

    settings.SetOpenMusic(false);
    // One switch silences music and effects together.
    EXPECT_FLOAT_EQ(sound.musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(sound.soundVolume(), 0.0f);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Prefs::GetInt("OpenMusic", -1), 0);

    // Only the manager is dropped. The preference store stays, so the new instance must read the
    // saved 0 and mute the music again during Init.
    SettingsMgr::ResetForTests();  // a restart
    SettingsMgr::Instance().Init();
    EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
    EXPECT_FLOAT_EQ(sound.musicVolume(), 0.0f);
}

TEST_F(StartupFixture, VibrationFollowsItsSwitchWithoutRestart) {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.Init();
    settings.Vibrate(HapticKind::MediumImpact);
    settings.SetOpenVibrate(false);
    // This call falls while the switch is off and must leave no entry, so three calls give two
    // pulses.
    settings.Vibrate(HapticKind::LightImpact);
    settings.SetOpenVibrate(true);
    settings.Vibrate(HapticKind::LightImpact);
    EXPECT_EQ(Calls("pulse"), (std::vector<std::string>{"pulse medium", "pulse light"}));
    EXPECT_EQ(engine::Prefs::GetInt("OpenVibrate", -1), 1);
}

// The flag wins over the volume: 0.8 with true is silence, and the same 0.8 with false is applied
// as given.
TEST_F(StartupFixture, MusicVolumeCloseFlag) {
    SoundMgr& sound = world.CreateGameObject("Launch").AddComponent<SoundMgr>();
    Frames(1);
    sound.SetMusicVol(0.8f, true);
    EXPECT_FLOAT_EQ(sound.musicVolume(), 0.0f);
    sound.SetMusicVol(0.8f, false);
    EXPECT_FLOAT_EQ(sound.musicVolume(), 0.8f);
}

// A missing effect is passed over without an error, while missing music is reported. Music length
// is zero when no clip was loaded.
TEST_F(StartupFixture, EffectsWithoutClipsPlayNothingQuietly) {
    engine::RegisterAudioLoaders();
    SoundMgr& sound = world.CreateGameObject("Launch").AddComponent<SoundMgr>();
    Frames(1);
    engine::LogCapture log;
    sound.PlaySound("no_such_effect");
    sound.PlaySound("../escape");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    engine::LogCapture missingMusic;
    sound.PlayMusic("no_such_music");
    EXPECT_TRUE(missingMusic.Contains(engine::LogLevel::Error,
                                      "Failed Load_Music from Sound/no_such_music"));
    EXPECT_FLOAT_EQ(sound.GetMusicLength(), 0.0f);
}

}  // namespace
