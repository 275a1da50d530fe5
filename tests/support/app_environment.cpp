// Every window test runs with a configuration folder of its own, made fresh for the process:
// the settings a window writes when it closes never reach the user's own, nor the next run.
#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace {

struct PrivateConfiguration {
    TempDir folder;
    PrivateConfiguration() { setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1); }
};

const PrivateConfiguration kConfiguration;

}  // namespace
