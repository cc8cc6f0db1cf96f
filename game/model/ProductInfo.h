#pragma once
// ProductInfo: one product travelling from its floor to the factory's box. Products are made
// once and reused: a floor keeps every product it ever needed at the same time.

class FloorInfo;

class ProductInfo {
public:
    ProductInfo(FloorInfo& floor, int index);

    // Starts a trip; the current factory's floor posts ProductProgress with progress 0.
    void Use();
    // Moves the product by `deltaTime` seconds of play at `speedMul` (3 with the speed boost).
    // A trip lasts productMoveTime / 2 seconds at speed 1; at its end the floor earns.
    void m_Update(float speedMul, float deltaTime);

    // ---- data
    // What the tick reads every frame first: three products' share one cache line.
    bool inUse = false;            // travelling now
    float curTime = 0.0f;          // progress timer, in product-time units
    float productMoveTime = 0.0f;  // copied from the floor at creation
    int index = 0;                 // position in the floor's productList, fixed
    FloorInfo* floorInfo = nullptr;
};
