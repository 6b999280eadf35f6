#pragma once

#include <functional>
#include <string_view>

#include "driver/player.h"

/// Defines a benchmark. Each runs in a process of its own, and gets options for a scratch phone.
#define BENCHMARK(Name)                                                  \
  static void Name(::zumi::Options options);                             \
  static const bool kIsListed##Name = ::zumi::AddBenchmark(#Name, Name); \
  static void Name([[maybe_unused]] ::zumi::Options options)

namespace zumi {

bool AddBenchmark(const char* name, void (*run)(Options));

/// Prints one row of the table.
void Report(std::string_view what, double measured, double budget, std::string_view unit);

/// Runs `work` in a new process, as another launch needs, and waits for it. Throws if it fails.
void InOwnProcess(const std::function<void()>& work);

/// The wall-clock time that `work` takes.
double Milliseconds(const std::function<void()>& work);

/// The most memory that a process has held so far.
double PeakMebibytes(int processId);

}  // namespace zumi
