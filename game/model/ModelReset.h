#pragma once
// ModelReset: the economy's managers (and the player's settings) dropped at once, so the next
// access builds fresh ones over whatever store is current. A new run in the same process (the
// headless driver's next session, the balance simulator, the model's tests) starts from its own
// save this way. A manager added to the model goes on this one list, so no caller can miss it.
// The bus is not reset here: the callers reset it after everything that may still listen.

namespace ModelReset {

void ResetAll();

}  // namespace ModelReset
