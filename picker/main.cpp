/*
 * Hands the command line to RunPicker and returns its exit code.
 */
#include "common/platform.h"
#include "picker/run_picker.h"

int main(int argc, char** argv) {
  vorbix::SystemPlatform platform(argc, argv);
  return vorbix::RunPicker(platform.get());
}
