/*
 * Builds the system platform and returns the generator's exit code.
 */
#include "common/platform.h"
#include "generator/run_generator.h"

int main(int argc, char** argv) {
  vorbix::SystemPlatform platform(argc, argv);
  return vorbix::RunGenerator(platform.get());
}
