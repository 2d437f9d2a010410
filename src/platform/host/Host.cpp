#include "platform/host/Host.h"

#include <utility>

// What every host shares.
namespace {
std::function<std::string()> g_probe;
}

namespace Host {
void SetProbe(std::function<std::string()> probe) { g_probe = std::move(probe); }
std::string Probe() { return g_probe ? g_probe() : std::string(); }
}  // namespace Host
