#pragma once
// Object: what game objects and components share: an instance id and a liveness token, so
// code holding an ObjectRef can tell a destroyed object from a live one.

#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t GetInstanceID() const { return id_; }

private:
    template <class T>
    friend class ObjectRef;

    std::uint64_t id_;
    // Shared with every ObjectRef; set to false when the object dies.
    std::shared_ptr<bool> alive_;
};

// A weak reference to an Object: yields null once the object has been destroyed.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* object) : object_(object), alive_(object ? object->alive_ : nullptr) {}  // NOLINT

    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
