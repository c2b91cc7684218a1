#pragma once
// The ad bridge's statics belong to one run: the first main-thread use in an
// app makes this service, which loads the configured unit identifiers, and
// its teardown puts every static back, so each app starts afresh.
namespace game {

// Main thread. Safe to call repeatedly.
void EnsureAdRunState();

}  // namespace game
