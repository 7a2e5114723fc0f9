/*
 * Hands the command line to ProgramEntry and returns its result.
 */
#include "ui/zentavel.h"

int main(int argc, char** argv) {
  return ProgramEntry(argc, argv);
}
