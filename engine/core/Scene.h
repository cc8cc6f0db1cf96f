#pragma once
// Scene: a named set of root objects. The World holds the loaded scenes; one of them is
// active (new root objects go there), and one, "DontDestroyOnLoad", keeps the objects that
// survive scene changes.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Transform;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Root transforms in sibling order.
    const std::vector<Transform*>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // True while an asynchronous load is still building it: its objects get no callbacks yet.
    bool isLoading() const { return loading_; }

private:
    friend class Transform;
    friend class World;

    std::string name_;
    std::vector<Transform*> roots_;
    bool loading_ = false;
};

// Turns a scene name into objects. The data layer provides one that reads
// assets/Scenes/<name>.json; tests can provide their own.
class SceneSource {
public:
    // Building a scene over one or more frames.
    class Build {
    public:
        virtual ~Build() = default;
        // Builds the next piece into the world's active build scene; returns the progress
        // reached, from 0 to 1 (1 = complete).
        virtual float Step() = 0;
    };

    virtual ~SceneSource() = default;
    // A build for the scene, or null when there is no scene of that name or it cannot be read
    // (the source logs why).
    virtual std::unique_ptr<Build> Open(class World& world, const std::string& name) = 0;
    // Whether a scene of that name exists at all, readable or not: the world reports "no scene
    // named" only for scenes that do not, so a damaged scene gets one error line, not two.
    virtual bool Exists(const std::string& name) const {
        (void)name;
        return false;
    }
};

}  // namespace engine
