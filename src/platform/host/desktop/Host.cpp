#include "platform/host/Host.h"

#include <dlfcn.h>
#include <link.h>

namespace Host {
const char* Name() { return "desktop"; }

void RunMainLoop(std::function<bool()> frame, std::function<void()> done) {
  while (frame()) {
  }
  done();
}

bool HasThreads() { return true; }

std::string DataFolder() { return ""; }

void FileWritten(const std::string&) {}

#if defined(__SANITIZE_ADDRESS__)
// The leak checker walks every thread's thread-local storage at exit, and this toolchain's
// walk still visits the slots of unloaded libraries: it crashes there ("Tracer caught
// signal 11" in ScanRangeForPointers). Pinning what is loaded also keeps Mesa's lifetime
// allocations attributable, and so suppressible.
void KeepLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0] == '/')
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#else
void KeepLoadedLibraries() {}
#endif
}  // namespace Host
