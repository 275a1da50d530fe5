#include "core/mapping_guard.h"

#ifdef _WIN32

// Files are read, never mapped, on Windows.
bool GuardMapping(void*, std::size_t) {
    return false;
}
void ReleaseMapping(void*) {}

#else

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace {

// More mappings at once than this are not guarded (their files are read instead); the
// program holds one or two per thread that decodes.
constexpr int kSlots = 64;

struct GuardedRange {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::size_t> size{0};
};

GuardedRange ranges[kSlots];
std::mutex slotsLock;  // taken by registering and releasing, never by the signal handler
struct sigaction previousAction;
bool installed = false;

void PassOn(int signal, siginfo_t* info, void* context) {
    if (previousAction.sa_flags & SA_SIGINFO) {
        previousAction.sa_sigaction(signal, info, context);
        return;
    }
    if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
        previousAction.sa_handler(signal);
        return;
    }
    // The default action: end the program as the signal would have.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const std::uintptr_t pageSize = std::uintptr_t(sysconf(_SC_PAGESIZE));
    for (GuardedRange& range : ranges) {
        const std::uintptr_t begin = range.begin.load(std::memory_order_acquire);
        const std::size_t size = range.size.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address - begin >= size) continue;
        // Zero pages from the lost one to the end of the mapping; the access is then retried.
        const std::uintptr_t first = address & ~(pageSize - 1);
        const std::uintptr_t end = (begin + size + pageSize - 1) & ~(pageSize - 1);
        void* zeros = mmap(reinterpret_cast<void*>(first), end - first, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) return;
        break;
    }
    PassOn(signal, info, context);
}

bool Install() {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &previousAction) == 0;
}

}  // namespace

bool GuardMapping(void* begin, std::size_t size) {
    const std::lock_guard lock(slotsLock);
    if (!installed) installed = Install();
    if (!installed) return false;
    for (GuardedRange& range : ranges) {
        if (range.begin.load(std::memory_order_relaxed) != 0) continue;
        range.size.store(size, std::memory_order_release);
        range.begin.store(reinterpret_cast<std::uintptr_t>(begin), std::memory_order_release);
        return true;
    }
    return false;
}

void ReleaseMapping(void* begin) {
    const std::lock_guard lock(slotsLock);
    for (GuardedRange& range : ranges) {
        if (range.begin.load(std::memory_order_relaxed) != reinterpret_cast<std::uintptr_t>(begin))
            continue;
        range.begin.store(0, std::memory_order_release);
        range.size.store(0, std::memory_order_release);
        return;
    }
}

#endif
