/*
 * Turns the command line into a platform and returns RunChooser's exit code.
 */
#include "chooser/run_chooser.h"
#include "common/platform.h"

int main(int argc, char** argv) {
  vorbix::SystemPlatform platform(argc, argv);
  return vorbix::RunChooser(platform.get());
}
