#pragma once
// Process-wide state lives in static fields of the behaviour classes. Each class with such state
// registers how to put it back to the zero state a fresh process starts with, right after the
// class:
//
//   CITYBUS_PROCESS_RESET(MainMenu, &MainMenu::reset_statics);
//   CITYBUS_PROCESS_RESET(AdsManager, [] { AdsManager::instance = nullptr; });
//
// The test binaries call reset_process_state() around every test, so a new static only needs
// its line here to start each test from scratch.

namespace cb {

using ProcessReset = void (*)();

/// Adds `reset` to what reset_process_state() runs; returns true (for the registering variable).
bool register_process_reset(const char* name, ProcessReset reset);

/// Runs every registered reset.
void reset_process_state();

}  // namespace cb

/// Registers `reset` under `name` (a class name, unique in its namespace) in every program that
/// links a file including this line's header. Use at namespace scope, after the class.
#define CITYBUS_PROCESS_RESET(name, reset) \
  inline const bool process_reset_registered_##name = ::cb::register_process_reset(#name, reset)
