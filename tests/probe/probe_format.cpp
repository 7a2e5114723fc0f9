// zenprobe format TEMPLATE [ARG...]: typed values i:42 s:text b:1 c:x f:1.5
#include <charconv>
#include <iostream>

#include "engine/mSystem.h"
#include "probe.h"

namespace {

// Reads one letter, a colon and the value. Only the second character is tested for the colon, so
// "s:a:b" is the text "a:b" and "s:" is an empty text.
tMessageArg TypedValue(const std::string& arg) {
  if (arg.size() < 2 || arg[1] != ':') throw std::invalid_argument("bad typed value: " + arg);
  std::string value = arg.substr(2);
  switch (arg[0]) {
    case 'i': {
      long long v = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      // The whole value must be a number, so "i:42x" and "i:" are both refused.
      if (ec != std::errc() || end != value.data() + value.size())
        throw std::invalid_argument("bad integer: " + value);
      return tMessageArg(v);
    }
    case 's':
      return tMessageArg(value);
    case 'b':
      // Any other text counts as false, without an error.
      return tMessageArg(value == "1" || value == "true" || value == "True");
    case 'c':
      // Exactly one byte, so a character encoded in several bytes is refused.
      if (value.size() != 1) throw std::invalid_argument("bad character: " + value);
      return tMessageArg(value[0]);
    case 'f': {
      long double v = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      if (ec != std::errc() || end != value.data() + value.size())
        throw std::invalid_argument("bad real: " + value);
      return tMessageArg(v);
    }
  }
  // Reached by a type letter that has no case above.
  throw std::invalid_argument("bad typed value: " + arg);
}

int Format(const tProbeArgs& args) {
  if (args.empty()) return ProbeFail("usage: zenprobe format TEMPLATE [ARG...]");
  // The template goes first and is taken as it stands, without a type letter; the typed values
  // follow in the order given.
  tMessageArgs message{tMessageArg(args[0])};
  for (std::size_t i = 1; i < args.size(); ++i) message.push_back(TypedValue(args[i]));
  std::string text = FormatMessageText(message);
  std::string shown;
  for (char c : text)
    if (c != '\r') shown += c;  // a CR LF break shows as a plain line break
  std::cout << shown << "\n";
  return 0;
}

const tProbeCommand command("format", "TEMPLATE [ARG...]", Format);

}  // namespace
