#pragma once
// ComponentList: the enabled components of one kind, kept by the components themselves (they
// join in OnEnable and leave in OnDisable), so renderers need not walk the whole world.

#include <vector>

namespace engine {

template <class T>
class ComponentList {
public:
    // Every enabled T of every world; callers filter by world.
    static const std::vector<T*>& All() { return list(); }

protected:
    ComponentList() = default;
    ~ComponentList() { Leave(); }
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    void Join() {
        if (index_ < 0) {
            index_ = static_cast<int>(list().size());
            list().push_back(static_cast<T*>(this));
        }
    }
    void Leave() {
        if (index_ < 0) {
            return;
        }
        auto& l = list();
        T* moved = l.back();
        l[static_cast<size_t>(index_)] = moved;
        static_cast<ComponentList*>(moved)->index_ = index_;
        l.pop_back();
        index_ = -1;
    }

private:
    static std::vector<T*>& list() {
        static std::vector<T*> all;
        return all;
    }
    int index_ = -1;
};

}  // namespace engine
