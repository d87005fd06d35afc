#pragma once

namespace ts {

// Where a hotkey press spends its time, for anyone who asks: with TAPSEEK_TIMING_LOG naming a file, every mark
// appends "<CLOCK_MONOTONIC nanoseconds> <process id> <label>" to it. Unset, a mark is one environment look-up.
//
// Nothing is kept open between marks on purpose: the quick search module carries its own copy of this code and
// is unloaded after every call, so a cached descriptor there would leak once per press.
class TimingLog {
public:
    static constexpr const char* kVariable = "TAPSEEK_TIMING_LOG";

    static void mark(const char* label);
};

} // namespace ts
