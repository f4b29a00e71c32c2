/*
 * Builds the platform from the command line and exits with RunChecker's code.
 */
#include "checker/run_checker.h"
#include "common/platform.h"

int main(int argc, char** argv) {
  vorbix::SystemPlatform platform(argc, argv);
  return vorbix::RunChecker(platform.get());
}
