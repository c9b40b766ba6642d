/*
 * Turns SIGINT and SIGTERM into a flag, of a type a signal handler may portably write, for the
 * main loop to poll.
 */
#include "app/exit_signals.h"

#include <csignal>

namespace cb::app {

namespace {
volatile std::sig_atomic_t g_exit = 0;
extern "C" void on_exit_signal(int) { g_exit = 1; }
}  // namespace

void install_exit_signals() {
  struct sigaction sa {};
  sa.sa_handler = on_exit_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

bool exit_requested() { return g_exit != 0; }

}  // namespace cb::app
