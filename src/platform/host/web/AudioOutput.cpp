#include "platform/host/AudioOutput.h"

#include <emscripten/emscripten.h>

#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/core/Debug.h"

// Web Audio: a script node asks the mixer for samples on the page's own thread (the web
// build has no other), resampled from the mixer's rate to the context's. Browsers start
// an audio context suspended until the player touches the page: the first touch, click
// or key resumes it. The page being hidden suspends it.
namespace {
bool g_open = false;
std::vector<float> g_buffer;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE float* pitlane_audio_fill(int count) {
  if (count <= 0 || count > 65536) return nullptr;
  g_buffer.resize(static_cast<std::size_t>(count));
  Mixer::Global().Render(g_buffer.data(), g_buffer.size());
  return g_buffer.data();
}

// clang-format off
EM_JS(int, pitlane_audio_open, (int rate), {
  var AudioContextType = window.AudioContext || window.webkitAudioContext;
  if (!AudioContextType) return 0;
  var ctx;
  try { ctx = new AudioContextType({ sampleRate: rate }); } catch (e) { ctx = new AudioContextType(); }
  var frames = 1024;
  var node = ctx.createScriptProcessor(frames, 0, 1);
  var step = rate / ctx.sampleRate;  // mixer samples per output sample
  node.onaudioprocess = function(e) {
    var out = e.outputBuffer.getChannelData(0);
    var need = Math.ceil(out.length * step) + 1;
    var ptr = Module._pitlane_audio_fill(need);
    if (!ptr) { out.fill(0); return; }
    var src = HEAPF32.subarray(ptr >> 2, (ptr >> 2) + need);
    for (var i = 0; i < out.length; i++) {
      var x = i * step, j = x | 0, f = x - j;
      out[i] = src[j] * (1 - f) + src[Math.min(j + 1, need - 1)] * f;
    }
  };
  node.connect(ctx.destination);
  var resume = function() { if (ctx.state !== "running" && !document.hidden) ctx.resume(); };
  ["touchstart", "touchend", "mousedown", "keydown"].forEach(function(type) {
    window.addEventListener(type, resume, { capture: true, passive: true });
  });
  document.addEventListener("visibilitychange", function() {
    if (document.hidden) ctx.suspend(); else resume();
  });
  Module.pitlaneAudio = { context: ctx, node: node };
  return 1;
});

EM_JS(void, pitlane_audio_close, (), {
  var audio = Module.pitlaneAudio;
  if (!audio) return;
  audio.node.disconnect();
  audio.context.close();
  Module.pitlaneAudio = null;
});
// clang-format on

bool AudioOutput::Open(bool headless, bool muted) {
  Mixer::Global().SetMuted(muted);
  if (headless || muted || g_open) return g_open;
  g_open = pitlane_audio_open(Mixer::SampleRate) != 0;
  if (!g_open) Debug::Log("sound: this browser has no Web Audio; playing silent");
  return g_open;
}

void AudioOutput::Close() {
  if (!g_open) return;
  pitlane_audio_close();
  g_open = false;
}

bool AudioOutput::IsOpen() { return g_open; }
