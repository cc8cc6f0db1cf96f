#pragma once
// ISingleton: the empty base every plain singleton derives from.

class ISingleton {
public:
    virtual ~ISingleton() = default;
};
