#include "game/App.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "analytics/Analytics.h"
#include "analytics/RaceLevelReporter.h"
#include "autoplay/AutoPlayer.h"
#include "effects/SoundCues.h"
#include "game/InputScriptRun.h"
#include "game/RaceReport.h"
#include "game/RegisterGameTypes.h"
#include "menu/PauseMenu.h"
#include "platform/Services.h"
#include "platform/analytics/DesignEventService.h"
#include "platform/analytics/NamedEventService.h"
#include "platform/content/Registry.h"
#include "platform/core/ContentError.h"
#include "platform/core/Debug.h"
#include "platform/core/FrameTimes.h"
#include "platform/core/QuitSignal.h"
#include "platform/core/Random.h"
#include "platform/effects/EffectsSystem.h"
#include "platform/host/AudioOutput.h"
#include "platform/host/Host.h"
#include "platform/host/MemoryUse.h"
#include "platform/host/Window.h"
#include "platform/input/Input.h"
#include "platform/persist/DataFolder.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ResolutionScaler.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "progress/GameSettings.h"
#include "progress/SaveNotice.h"
#include "race/Spawner.h"

namespace {
// A quit signal ends the main loop, which saves on the way out. Should the loop be
// stuck (blocked in a system call, say), a second signal or the grace period's end
// leaves at once.
constexpr unsigned kQuitGraceSeconds = 10;
std::atomic<bool> g_signalled{false};
std::atomic<int> g_quitSignal{0};
void OnQuitOverdue(int) { _exit(128 + g_quitSignal.load()); }
void OnSignal(int sig) {
  if (g_signalled.exchange(true)) _exit(128 + sig);
  QuitSignal::Raise();
  g_quitSignal = sig;
  alarm(kQuitGraceSeconds);
}

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// What --stats reports: per frame, the interval between one frame handed to the display
// and the next (what a player sees), the main thread's work for it (input, the game,
// drawing to the end; not the wait for the next frame) and, in a window, the present call
// itself, with the first frame and the peak memory.
struct FrameStats {
  FrameTimes interval;           // hand-over to hand-over, from the second frame on
  FrameTimes work;               // main-thread work of each frame
  FrameTimes present;            // the swap call, from hand-over until it returns
  double firstFrameMs = -1.0;    // start of the program to the first frame shown or run
  double firstFrameClock = 0.0;  // the same moment on the steady clock, seconds
  double firstWorkMs = -1.0;     // main-thread work of the first frame
  float viewScale = -1.0f;       // the 3D view's scale in the last frame (a window only)
  int viewSamples = 0;
  RenderStats render;  // of the last frame drawn
  bool hasRenderStats = false;
  Clock::time_point lastShown{};
  bool keepSeries = false;  // --stats
  long frames = 0;

  // Records a frame whose work began at `begun`, finished drawing at `worked`, was handed
  // to the display at `handed` and whose present call returned at `shown` (headless: all
  // three the end of the frame). The first frame counts until it is on screen.
  void Add(Clock::time_point started, Clock::time_point begun, Clock::time_point worked,
           Clock::time_point handed, Clock::time_point shown) {
    if (keepSeries) work.Add(Milliseconds(worked - begun), frames);
    if (frames == 0) firstWorkMs = Milliseconds(worked - begun);
    if (keepSeries && shown != handed) present.Add(Milliseconds(shown - handed), frames);
    if (firstFrameMs < 0.0) {
      firstFrameMs = Milliseconds(shown - started);
      firstFrameClock = std::chrono::duration<double>(shown.time_since_epoch()).count();
    } else if (keepSeries) {
      interval.Add(Milliseconds(handed - lastShown), frames);
    }
    lastShown = handed;
    ++frames;
  }

  // With the scripted player, one line per race done: the heap the game holds now, its
  // peak so far and the peak resident size, so a long run shows whether memory grows.
  int racesSeen = 0;
  std::size_t heapPeak = 0;
  void WatchMemory() {
    const AutoPlayer* player = AutoPlayer::Current();
    if (!keepSeries || !player) return;
    const std::size_t heap = MemoryUse::HeapInUseBytes();
    heapPeak = std::max(heapPeak, heap);
    const int races = player->Log().RacesDone();
    if (races == racesSeen) return;
    racesSeen = races;
    std::printf("stats: race %d: heap in use %zu kB, heap peak %zu kB, peak resident %ld kB%s\n",
                races, heap / 1024, heapPeak / 1024, MemoryUse::PeakResidentKb(),
                MemoryUse::Sanitized() ? " (with the sanitizer's own)" : "");
    std::fflush(stdout);
  }

  // One line: percentiles, counts over a frame at 60 Hz, over 50 ms and over 700 ms,
  // and the slowest frames by number (frame 0 loads the scene; a pit stop loads mid-race).
  static void PrintSeries(const char* what, const FrameTimes& t) {
    std::printf(
        "stats: %s: %ld frames, p50 %.3f ms, p95 %.3f ms, p99 %.3f ms, max %.2f ms, "
        "mean %.4f ms; over 16.7 ms: %ld, over 50 ms: %ld, over 700 ms: %ld\n",
        what, t.Count(), t.Percentile(0.50), t.Percentile(0.95), t.Percentile(0.99), t.Max(),
        t.Mean(), t.Over(1000.0 / 60.0), t.Over(50.0), t.Over(700.0));
    const auto slowest = t.Slowest();
    if (slowest.empty()) return;
    std::printf("stats: %s: slowest frames", what);
    for (std::size_t i = 0; i < slowest.size(); ++i)
      std::printf("%s %ld (%.2f ms)", i ? "," : "", slowest[i].second, slowest[i].first);
    std::printf("\n");
  }

  void Print() const {
    PrintSeries("frame interval", interval);
    PrintSeries("main-thread work", work);
    if (firstWorkMs >= 0.0)
      std::printf("stats: main-thread work: first frame %.2f ms\n", firstWorkMs);
    if (present.Count() > 0) PrintSeries("present call", present);
    if (firstFrameMs >= 0.0)
      std::printf("stats: first frame %.1f ms after start (steady clock %.6f s)\n", firstFrameMs,
                  firstFrameClock);
    const PhysicsWork physics = Physics::Work();
    std::printf("stats: physics: %llu steps, %llu rays, %llu teleports, %llu bodies\n",
                static_cast<unsigned long long>(physics.steps),
                static_cast<unsigned long long>(physics.rays),
                static_cast<unsigned long long>(physics.teleports),
                static_cast<unsigned long long>(physics.bodies));
    std::printf("stats: peak memory %.1f MB resident\n",
                static_cast<double>(MemoryUse::PeakResidentKb()) / 1024.0);
    if (viewScale > 0.0f)
      std::printf("stats: 3D view at %.2f of the frame per axis, %d samples\n", viewScale,
                  viewSamples);
    if (hasRenderStats)
      std::printf(
          "stats: last frame %d cameras, %d draw calls, %d culled, %zu triangles, "
          "%zu particles, %zu interface vertices\n",
          render.cameras, render.drawCalls, render.culled, render.triangles, render.particles,
          render.uiVertices);
    std::fflush(stdout);
  }
};

// The analytics, sound and pause objects outlive every scene: races are reported as levels,
// and the game's events are heard.
void StartProcessWideObjects() {
  GameObject* analytics = GameObject::Create("Analytics");
  analytics->AddComponent<Analytics>();
  analytics->AddComponent<RaceLevelReporter>();
  GameObject::Create("Sound")->AddComponent<SoundCues>();
  PauseMenu::Create();
  SaveNotice::Create();
}

void LoadFirstScene(const AppOptions& o) {
  try {
    if (!o.sceneFile.empty())
      SceneManager::LoadSceneFile(o.sceneFile);
    else
      SceneManager::LoadScene(o.scene);
  } catch (const LoadCancelled&) {
    return;  // a quit signal came: the loop ends at once and the game quits
  }
  StartProcessWideObjects();
  if (o.autoplay)
    AutoPlayer::Create(
        {o.races, o.buy, o.report, /*showFinger=*/!o.headless, 0.2f, o.autoplayShots, o.style});
}

// --report names the scripted player's account when it plays, the race report otherwise.
void WriteReports(const AppOptions& o, const RaceReport& report, long framesRun) {
  if (o.report.empty()) return;
  if (AutoPlayer* player = AutoPlayer::Current())
    player->WriteReport();
  else
    report.Write(o.report, framesRun);
}

// A person's own touch, click or mouse movement ends the scripted player's demo. The
// first motion may be the pointer found where the window opened: only a real move counts.
void HandBackOnPersonInput(const std::vector<WindowEvent>& events) {
  static bool seenPointer = false;
  static Vec2 firstPointer{0.0f};
  AutoPlayer* player = AutoPlayer::Current();
  if (!player || !player->Playing()) return;
  for (const WindowEvent& e : events) {
    bool person = e.type == WindowEventType::MouseDown || e.type == WindowEventType::FingerDown;
    if (e.type == WindowEventType::MouseMove) {
      if (!seenPointer) {
        seenPointer = true;
        firstPointer = e.position;
      }
      person = glm::length(e.position - firstPointer) > 8.0f;
    }
    if (person) {
      player->HandBack();
      return;
    }
  }
}

// The windowless loop: tests, simulations and servers. Never touches SDL video or GL.
long RunHeadless(const AppOptions& o, Clock::time_point started, FrameStats& stats) {
  LoadFirstScene(o);
  const auto frameBudget = std::chrono::duration<double>(1.0 / 60.0);
  long framesRun = 0;
  auto last = Clock::now();
  for (long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
    if (g_signalled || Runtime::QuitRequested()) break;
    const auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (o.fixedDt > 0)
      dt = o.fixedDt;
    else if (frame == 0)
      dt = 1.0 / 60.0;
    Runtime::Frame(static_cast<float>(dt));
    ++framesRun;
    const auto ended = Clock::now();
    const auto spent = ended - now;
    stats.Add(started, now, ended, ended, ended);
    stats.WatchMemory();
    // Real-time runs cap at 60 frames a second (swap intervals are not enough under
    // Xvfb); headless fixed-step runs go flat out, for tests and simulations.
    if (o.fixedDt <= 0 && spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
  }
  return framesRun;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char extra = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &extra) != 2) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

// Turns the window's events into input and application hooks. Positions arrive from
// the top-left; the input service counts from the bottom-left.
class WindowEvents {
 public:
  /// False once the window asked to close.
  bool Handle(const std::vector<WindowEvent>& events) {
    for (const WindowEvent& e : events) {
      const Vec2 p(e.position.x, Canvas::ScreenHeight() - e.position.y);
      switch (e.type) {
        case WindowEventType::MouseDown:
        case WindowEventType::MouseUp:
          if (e.button == 1) Input::FeedMouseButton(e.type == WindowEventType::MouseDown, p);
          break;
        case WindowEventType::MouseMove:
          Input::FeedMouseMove(p);
          break;
        case WindowEventType::FingerDown:
          Input::FeedTouch(e.finger, TouchPhase::Began, p);
          break;
        case WindowEventType::FingerMove:
          Input::FeedTouch(e.finger, TouchPhase::Moved, p);
          break;
        case WindowEventType::FingerUp:
          Input::FeedTouch(e.finger, TouchPhase::Ended, p);
          break;
        case WindowEventType::KeyDown:
          Input::FeedKeyDown(e.key);
          break;
        case WindowEventType::FocusLost:
          Input::FeedCancelAll();
          Runtime::SendFocus(false);
          break;
        case WindowEventType::FocusGained:
          Runtime::SendFocus(true);
          break;
        case WindowEventType::Minimized:
          SetPaused(true);
          break;
        case WindowEventType::Restored:
          SetPaused(false);
          break;
        case WindowEventType::Resized:
          Canvas::SetScreenSize(e.width, e.height);
          break;
        case WindowEventType::Quit:
          return false;
      }
    }
    return true;
  }

 private:
  // Restored also follows an un-maximise: only a change of state reaches the game.
  void SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (paused) Input::FeedCancelAll();
    Runtime::SendPause(paused);
  }
  bool _paused = false;
};

// Detaches the renderer from the render system while the GL context still exists.
struct RendererAttachment {
  explicit RendererAttachment(Renderer& r) { RenderSystem::Service().Attach(&r); }
  ~RendererAttachment() { RenderSystem::Service().Attach(nullptr); }
  RendererAttachment(const RendererAttachment&) = delete;
  RendererAttachment& operator=(const RendererAttachment&) = delete;
};

// What a run holds from its start to its end. On the web the frame loop outlives
// RunGame (the browser calls each frame after main returns), so it lives on the heap.
struct Session {
  explicit Session(const AppOptions& options) : o(options) {}
  AppOptions o;
  Clock::time_point started = Clock::now();
  InputScriptRun inputScript;
  RaceReport report;
  FrameStats stats;
  int status = 0;
  float renderScale = 1.0f;  // the 3D view's resolution and samples in the last frame
  int renderSamples = 0;
};

// Ends a run: the reports, the quit hooks (which save), the statistics.
void EndSession(Session& s, long framesRun) {
  WriteReports(s.o, s.report, framesRun);
  Runtime::SendQuit();
  Runtime::Shutdown();
  NamedEventService::SendNow();
  if (s.o.stats) s.stats.Print();
}

// A content or file error met while the game runs: one line, status 2. The scripted
// player's finger is a device of the input service: it lets go while the service lives.
void FailSession(Session& s, const ContentError& e) {
  std::fprintf(stderr, "pitlane: %s\n", e.what());
  if (AutoPlayer* player = AutoPlayer::Current()) player->Stop();
  // The scenes and their routines (a scene load under way among them) go as at a quit,
  // saving on the way: an error ends the run, not the progress.
  Runtime::Shutdown();
  s.status = 2;
}

// The game as a player sees it: one frame step that a host's loop calls, capped at 60
// frames a second on the desktop and paced by the browser on the web.
class WindowedGame {
 public:
  WindowedGame(std::shared_ptr<Session> session, std::unique_ptr<Window> window)
      : _s(std::move(session)), _window(std::move(window)), _attachment(_renderer) {
    Canvas::SetScreenSize(_window->Width(), _window->Height());
    _window->SetImmediateHandler([this](const std::vector<WindowEvent>& e) { _events.Handle(e); });
    // The 3D view's resolution: fixed when asked for (and in runs with a fixed frame time,
    // whose pictures must repeat), else chosen by how fast the frames come.
    if (_s->o.renderScale > 0.0) {
      _renderer.SetSceneTarget(static_cast<float>(_s->o.renderScale), 0);
    } else {
      _scaler = std::make_unique<ResolutionScaler>(_window->MsaaSamples() == 0 &&
                                                   !_window->SoftwareRenderer());
    }
    AudioOutput::Open(false, _s->o.mute);
    _screenshotFrame = _s->o.atFrame > 0 ? _s->o.atFrame : 1;
  }

  /// Loads the first scene (in the last frame before the game's); false (with the status
  /// set) on a content error.
  bool Start() {
    try {
      LoadFirstScene(_s->o);
      return true;
    } catch (const ContentError& e) {
      FailSession(*_s, e);
      return false;
    }
  }

  /// One frame; false once the game is over (closed, quit, done, or an error).
  bool Frame() {
    try {
      return Step();
    } catch (const LoadCancelled&) {
      return false;  // a quit signal during a scene load: a quit as any other
    } catch (const ContentError& e) {
      FailSession(*_s, e);
      return false;
    }
  }

  /// After the last frame: reports, quit hooks and the device closed.
  void End() {
    Host::KeepLoadedLibraries();  // before SDL can unload what it opened since the start
    if (_s->status == 0) {
      _s->stats.render = _renderer.Stats();
      _s->stats.hasRenderStats = true;
      _s->stats.viewScale = _renderer.SceneScale();
      _s->stats.viewSamples = _renderer.SceneSamples();
      EndSession(*_s, _framesRun);
    }
    AudioOutput::Close();
  }

 private:
  // Frames before the game's first: a plain loading frame each, while the renderer gets
  // ready one step a frame (shaders, first draws, glyph atlases) and then the first
  // scene is built, so no frame holds all of that work and the window shows at once.
  bool Prepare() {
    const auto begun = Clock::now();
    const std::vector<WindowEvent> pumped = _window->PumpEvents();
    InputScriptRun::Record(pumped);  // what a person does meanwhile reaches the game's first frame
    if (!_events.Handle(pumped)) return false;
    if (g_signalled || Runtime::QuitRequested()) return false;
    const Vec2 screen = Canvas::ScreenSize();
    const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    if (_ready) {
      if (!Start()) return false;
      _started = true;
    }
    _ready = RenderSystem::Service().Prepare(width, height, _scaler != nullptr);
    _window->Finish();
    const auto worked = Clock::now();
    _window->WaitForNextFrame();
    const auto handed = Clock::now();
    _window->Present();
    _s->stats.Add(_s->started, begun, worked, handed, Clock::now());
    _last = Clock::now();
    return true;
  }

  bool Step() {
    const AppOptions& o = _s->o;
    if (!_started) return Prepare();
    if (o.frames >= 0 && _framesRun >= o.frames) return false;
    const auto begun = Clock::now();
    const std::vector<WindowEvent> pumped = _window->PumpEvents();
    InputScriptRun::Record(pumped);
    HandBackOnPersonInput(pumped);
    if (!_events.Handle(pumped)) return false;
    if (g_signalled || Runtime::QuitRequested()) return false;
    double dt = std::chrono::duration<double>(begun - _last).count();
    _last = begun;
    if (o.fixedDt > 0)
      dt = o.fixedDt;
    else if (_framesRun == 0)
      dt = 1.0 / 60.0;
    // A frame after the page was hidden (no frames come then) or a long stall is one
    // frame, not seconds of game to catch up on.
    dt = std::min(dt, kLongestFrame);
    Runtime::Frame(static_cast<float>(dt));
    ++_framesRun;
    const bool shoot = !o.screenshot.empty() && _framesRun == _screenshotFrame;
    if (shoot && RenderSystem::Service().FrameDrawn())
      Screenshot::Save(o.screenshot, _window->Width(), _window->Height());
    if (AutoPlayer* player = AutoPlayer::Current()) {
      const std::string shot = player->DueScreenshot();
      if (!shot.empty() && RenderSystem::Service().FrameDrawn())
        Screenshot::Save(shot, _window->Width(), _window->Height());
    }
    // Drawn to the end before the wait, so the swap itself is quick and the frames are
    // shown at an even pace whatever the drawing cost this time.
    _window->Finish();
    const auto worked = Clock::now();
    if (!shoot) _window->WaitForNextFrame();
    const auto handed = Clock::now();
    _window->Present();
    _s->stats.Add(_s->started, begun, worked, handed, Clock::now());
    _s->stats.WatchMemory();
    if (_scaler) {
      if (_framesRun > 1)
        _scaler->AddFrame(Milliseconds(handed - _lastHanded), Milliseconds(worked - begun));
      const ResolutionScaler::Level level = _scaler->Current();
      _renderer.SetSceneTarget(level.scale, level.samples);
    }
    _s->renderScale = _renderer.SceneScale();
    _s->renderSamples = _renderer.SceneSamples();
    _lastHanded = handed;
    return !shoot;
  }

  static constexpr double kLongestFrame = 0.25;  // seconds

  std::shared_ptr<Session> _s;
  std::unique_ptr<Window> _window;
  Renderer _renderer;
  RendererAttachment _attachment;
  WindowEvents _events;
  bool _ready = false;    // the renderer is prepared
  bool _started = false;  // the first scene is loaded
  long _framesRun = 0;
  long _screenshotFrame = 1;
  Clock::time_point _last = Clock::now();
  Clock::time_point _lastHanded{};
  std::unique_ptr<ResolutionScaler> _scaler;  // null: a fixed resolution
};

// Opens the window and hands the frame step to the host's loop. Returns the status on
// the desktop, where the loop ends before this returns; on the web it returns 0 at once
// and the loop runs on in the page.
int RunWindowed(const std::shared_ptr<Session>& session) {
  const AppOptions& o = session->o;
  WindowOptions options;
  if (!ParseWindowSize(o.window, options.width, options.height)) {
    std::fprintf(stderr, "pitlane: --window '%s': expected WIDTHxHEIGHT, such as 540x960\n",
                 o.window.c_str());
    return 2;
  }
  std::unique_ptr<Window> window;
  try {
    window = std::make_unique<Window>(options);
  } catch (const ContentError&) {
    throw;
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "pitlane: %s\n", e.what());
    return 2;  // no display, no GL: the game cannot run here, as with any bad input
  }
  Host::KeepLoadedLibraries();
  auto game = std::make_shared<WindowedGame>(session, std::move(window));
  Host::RunMainLoop([game] { return game->Frame(); }, [game] { game->End(); });
  return session->status;
}
}  // namespace

int RunGame(const AppOptions& options) {
  auto session = std::make_shared<Session>(options);
  const AppOptions& o = session->o;
  LogLevel level;
  if (!Debug::ParseLevel(o.logLevel, level)) {
    std::fprintf(stderr, "pitlane: unknown log level '%s'\n", o.logLevel.c_str());
    return 2;
  }
  Debug::SetLevel(level);
  if (const int status = session->inputScript.Prepare(o.inputScript, o.recordInput, o.headless))
    return status;
  if (!o.contentDir.empty()) Runtime::SetContentRoot(o.contentDir);
  Spawner::SetEnemyCarCountOverride(o.cars);
  DataFolder::SetOverride(o.dataDir);
  GameSettings::Load();
  Random::Seed(o.seed >= 0 ? static_cast<uint32_t>(o.seed)
                           : static_cast<uint32_t>(Clock::now().time_since_epoch().count()));
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGALRM, OnQuitOverdue);

  RegisterGameTypes(Registry::Global());
  InstallPlatformServices({o.headless});
  // Without a window no one sees a particle.
  if (o.headless) EffectsSystem::SetSeen(false);
  if (!o.recordPhysics.empty() && !Physics::RecordWork(o.recordPhysics)) {
    std::fprintf(stderr, "pitlane: cannot write %s\n", o.recordPhysics.c_str());
    return 2;
  }
  // Both analytics services are local files; --no-analytics leaves them unavailable.
  DesignEventService::Configure(o.analytics);
  NamedEventService::Configure(o.analytics);
  // What the page's tests read of the running game: the race report as it stands now.
  std::weak_ptr<Session> weak = session;
  Host::SetProbe([weak] {
    const std::shared_ptr<Session> s = weak.lock();
    if (!s) return std::string();
    nlohmann::json probe = s->report.Build(Time::FrameCount());
    probe["status"] = s->status;
    probe["renderScale"] = s->renderScale;
    probe["renderSamples"] = s->renderSamples;
    probe["paused"] = Time::Paused();
    if (const AutoPlayer* player = AutoPlayer::Current())
      probe["autoplayRaces"] = player->Log().RacesDone();
    return probe.dump();
  });
  session->inputScript.Start();
  session->report.Begin();
  session->stats.keepSeries = o.stats;
  if (!o.headless) return RunWindowed(session);
  try {
    const long framesRun = RunHeadless(o, session->started, session->stats);
    EndSession(*session, framesRun);
  } catch (const LoadCancelled&) {
    EndSession(*session, 0);  // a quit signal during a scene load: a quit as any other
  } catch (const ContentError& e) {
    FailSession(*session, e);
  }
  return session->status;
}

#if defined(__SANITIZE_ADDRESS__)
// No tracking of dynamic thread storage (blocks of dlopened libraries): this toolchain's
// leak checker keeps a stale record of it once Mesa's threads or the sound drivers'
// libraries are gone, and its exit scan then crashes ("Tracer caught signal 11: addr=0x9f0",
// seen on a minimal Debian under load). The environment's ASAN_OPTIONS still win.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// SDL and Mesa keep a few allocations for the life of the process (D-Bus, X11, the GL
// driver); they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libX11-xcb.so\n"
         "leak:libxcb\n"
         "leak:libGLX_mesa.so\n"
         "leak:libGLX.so\n"
         "leak:libGL.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libSDL2\n";
}
#endif
