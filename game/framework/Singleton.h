#pragma once
// Singleton<T>: a plain object created on first access that lives for the rest of the process.
// Every manager of the game is one (`FactoryMgr::Instance()`).
//
// Tests reset the whole model between cases with `Singleton<T>::ResetForTests()`, which
// destroys the instance so the next access builds a fresh one.
//
// At exit the instances go in an order nobody chooses, and a manager's destructor may still
// ask for another one (a manager unsubscribing from the message bus). `HasInstance()` answers
// false once the instance's own static holder is gone: the holder's destructor raises a flag
// that is itself never destroyed, because the compiler may drop the holder's last stores (the
// pointer reset to null) as writes into an object whose life has ended.

#include <memory>

#include "game/framework/ISingleton.h"

template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        if (!_holder.object) {
            _holder.object = std::make_unique<T>();
        }
        return *_holder.object;
    }
    static bool HasInstance() { return !_holderGone && _holder.object != nullptr; }
    static void ResetForTests() { _holder.object.reset(); }

protected:
    Singleton() = default;

private:
    struct Holder {
        std::unique_ptr<T> object;
        ~Holder() {
            object.reset();
            _holderGone = true;
        }
    };
    static inline Holder _holder;
    static inline bool _holderGone = false;  // trivially destroyed: readable to the very end
};
