#pragma once
// Starts the engine services (physics, input, tweens, animation, ...) as runtime
// systems. Idempotent; the program and the test harness call it after Runtime setup.
struct ServiceOptions {
  bool headless = true;
};

void InstallPlatformServices(const ServiceOptions& options = {});
