// Registering every supported extension with the desktop, the cache programs included
// (update-mime-database, update-desktop-database), into fresh XDG folders: the first
// registration, which writes everything, and a second one, which finds it all in place.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>
#include <memory>

#include "app/logic/file_type_registration.h"
#include "readers/supported_extensions.h"
#include "tests/support/temp_dir.h"

namespace {

QStringList AllExtensions() {
    QStringList extensions;
    for (const char* extension : SupportedExtensions()) extensions.append(extension);
    return extensions;
}

// Points the XDG folders into `dir`.
void UseFolders(const TempDir& dir) {
    setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
}

void BM_RegisterAllExtensions(benchmark::State& state) {
    const QStringList extensions = AllExtensions();
    const bool again = state.range(0) != 0;
    std::unique_ptr<TempDir> dir;
    for (auto _ : state) {
        state.PauseTiming();
        dir = std::make_unique<TempDir>();
        UseFolders(*dir);
        FileTypeRegistration registration("/usr/bin/kezview");
        if (again && !registration.Register(extensions).isEmpty()) state.SkipWithError("failed");
        state.ResumeTiming();
        if (!registration.Register(extensions).isEmpty()) state.SkipWithError("failed");
    }
}

}  // namespace

BENCHMARK(BM_RegisterAllExtensions)
    ->ArgName("again")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
