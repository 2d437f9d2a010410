#include "platform/host/Host.h"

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

void Vibrate(int) {}  // a desktop has nothing to buzz
}  // namespace Host
