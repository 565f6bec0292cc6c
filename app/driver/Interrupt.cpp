/*
 * The signal handler only sets a flag, which is never cleared; Player::Frame polls it and throws
 * InterruptedRun.
 */
#include "app/driver/Interrupt.h"

#include <csignal>

namespace app {

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
extern "C" void OnInterrupt(int) { g_interrupted = 1; }
}  // namespace

void CatchInterrupts() {
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
}

bool Interrupted() { return g_interrupted != 0; }

}  // namespace app
