/*
 * Remembers the thread that called `SetMainThreadID`, and compares later callers with it.
 */
#include "shell/utils/platform.h"

#include <atomic>
#include <thread>

namespace zumi::Utils {
namespace {

// Atomic because other threads read it. Until it is set it equals no running thread's id, so
// `IsMainThread` gives false.
std::atomic<std::thread::id> mainThreadId;

}  // namespace

void SetMainThreadID() { mainThreadId = std::this_thread::get_id(); }
bool IsMainThread() { return mainThreadId.load() == std::this_thread::get_id(); }

}  // namespace zumi::Utils
