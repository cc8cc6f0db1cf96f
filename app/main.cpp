#include "engine/core/Log.h"

int main() {
    engine::Log::Info("Harborworks");
    return 0;
}
