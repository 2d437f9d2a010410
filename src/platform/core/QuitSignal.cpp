/*
 * Keeps the quit request in one atomic flag that long work can poll.
 */
#include "platform/core/QuitSignal.h"

#include <atomic>

namespace {
std::atomic<bool> g_raised{false};
static_assert(std::atomic<bool>::is_always_lock_free, "raised from a signal handler");
}  // namespace

// Relaxed order suffices: the flag publishes no other data.
void QuitSignal::Raise() { g_raised.store(true, std::memory_order_relaxed); }
bool QuitSignal::Raised() { return g_raised.load(std::memory_order_relaxed); }
void QuitSignal::Reset() { g_raised.store(false, std::memory_order_relaxed); }
