#pragma once
// FuzzQuiet: what every fuzz target does once: drop log lines (millions of runs would drown
// the fuzzer's own report) and point Resources at the repository's assets.

namespace fuzz {

// Safe to call on every input; does its work the first time.
void Setup();

}  // namespace fuzz
