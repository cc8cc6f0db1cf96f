#pragma once
// Singleton<T>: a plain object created on first access that lives for the rest of the process.
// Every manager of the game is one (`FactoryMgr::Instance()`).
//
// Tests reset the whole model between cases with `Singleton<T>::ResetForTests()`, which
// destroys the instance so the next access builds a fresh one.

#include <memory>

#include "game/framework/ISingleton.h"

template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        if (!_instance) {
            _instance = std::make_unique<T>();
        }
        return *_instance;
    }
    static bool HasInstance() { return _instance != nullptr; }
    static void ResetForTests() { _instance.reset(); }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> _instance;
};
