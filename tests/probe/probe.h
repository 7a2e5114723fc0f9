#pragma once
// Subcommands of zenprobe. Each probe_*.cpp registers its own with a static tProbeCommand.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using tProbeArgs = std::vector<std::string>;
// Returns the exit status; prints results on standard output and errors on standard error.
using tProbeFunction = int (*)(const tProbeArgs& args);

struct tProbeCommand {
  tProbeCommand(const char* name, const char* usage, tProbeFunction run);
};

// Prints the error text on standard error and returns exit status 1.
int ProbeFail(const std::string& text);

// Decimal, or hexadecimal after "0x"; false unless the whole text is a number in INT32_MIN..UINT32_MAX
// (a 32-bit pattern either way).
bool ParseProbeNumber(const std::string& text, std::int64_t& value);
// A whole decimal integer; false for anything else.
bool ParseInt(std::string_view text, int& value);
// Comma-separated integers, exactly count of them.
bool ParseInts(std::string_view text, std::size_t count, std::vector<int>& values);
// Fixed point with two decimals, independent of the locale.
std::string Fixed2(double value);
