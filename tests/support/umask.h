#pragma once
// The process's umask for a scope: tests of the rights of what the program makes, under an umask
// that narrows nothing.
#include <sys/stat.h>

class tUmask {
 public:
  explicit tUmask(mode_t mask) : Saved(::umask(mask)) {}
  ~tUmask() { ::umask(Saved); }
  tUmask(const tUmask&) = delete;
  tUmask& operator=(const tUmask&) = delete;

 private:
  mode_t Saved;
};
