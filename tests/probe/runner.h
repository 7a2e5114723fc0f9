#pragma once
// Runs zenprobe as a separate process and captures what it prints.
#include <string>
#include <vector>

struct tProbeResult {
  int Status = -1;
  std::string Out, Err;
};

tProbeResult RunProbe(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
