// Every screen of the shipped game laid out at phone sizes, portrait and landscape, with its
// cards and signs up: no two interface elements overlap and all lie inside the screen.
//
// The rule: a panel is an interface graphic with no drawn parent (a full-screen dimming
// backdrop does not count as one), or a drawing made only of images under an undrawn
// parent (the pointing hand); what lies inside a panel belongs to it. Panels must not
// overlap one another; a text (as its glyphs cover the screen) must not overlap another
// text, nor a panel other than its own; and every panel and text lies inside the screen
// by a small margin. An element wholly off the screen (a card slid away) is not shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/TweenCard.h"
#include "garage/WinMoneyUpdater.h"
#include "garage/WinPanel.h"
#include "menu/PauseMenu.h"
#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "player/CarHealth.h"
#include "player/CarPlayer.h"
#include "progress/PlayerStats.h"
#include "progress/SaveLoadHandler.h"
#include "progress/SaveSystem.h"
#include "race/FinishLine.h"
#include "scenes/ShippedPlayer.h"
#include "support/SceneTestContext.h"
#include "tutorial/RaceTutorialController.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;
constexpr int kPitStopScene = 6;

struct Box {
  std::string path;
  ScreenRect r;  // pixels, top-left origin
  Transform* panel = nullptr;
  bool text = false;
};

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  constexpr float kTouch = 0.5f;  // pixels: edges that meet do not overlap
  return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > kTouch &&
         std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > kTouch;
}

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width);
  const float y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

const Font& Sans(bool bold) {
  static const Font regular(Font::kSansPath), heavy(Font::kSansBoldPath);
  return bold ? heavy : regular;
}

bool CoversScreen(const ScreenRect& r) {
  const Vec2 s = Canvas::ScreenSize();
  return r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= s.x - 0.5f && r.y + r.height >= s.y - 0.5f;
}

bool OffScreen(const ScreenRect& r) {
  const Vec2 s = Canvas::ScreenSize();
  return r.width <= 0 || r.height <= 0 || r.x >= s.x || r.y >= s.y || r.x + r.width <= 0 ||
         r.y + r.height <= 0;
}

// The glyphs' extent, as the renderer lays them out in the text's rectangle.
bool InkOf(const Text& text, ScreenRect& ink) {
  const RectTransform* rt = text.Rect();
  const Canvas* canvas = rt->RootCanvas();
  const float size = static_cast<float>(text.FontSize()) * (canvas ? canvas->ScaleFactor() : 1.0f);
  const TextLayout layout = Sans(text.Bold())
                                .Layout(text.GetText(), size, rt->DrawRect(), text.Alignment(),
                                        text.VerticalAlignment(), false);
  bool any = false;
  for (const GlyphQuad& q : layout.glyphs) {
    const ScreenRect g{q.min.x, q.min.y, q.max.x - q.min.x, q.max.y - q.min.y};
    if (g.width <= 0 || g.height <= 0) continue;
    ink = any ? Union(ink, g) : g;
    any = true;
  }
  return any;
}

// Every shown element: images by their rectangle, texts by their glyphs, each with the
// panel it belongs to.
std::vector<Box> ShownElements() {
  std::vector<Box> drawn;
  std::vector<Graphic*> graphics = Canvas::DrawOrder();
  std::vector<Transform*> backdrops;
  for (Graphic* g : graphics) {
    const RectTransform* rt = g->Rect();
    if (!rt || g->Alpha() <= 0.01f) continue;
    Box b{rt->transform()->Path(), rt->DrawRect(), nullptr, false};
    if (const auto* text = dynamic_cast<const Text*>(g)) {
      if (text->GetText().empty() || !InkOf(*text, b.r)) continue;
      b.text = true;
    } else if (CoversScreen(b.r)) {
      backdrops.push_back(rt->transform());
      continue;
    }
    if (OffScreen(b.r)) continue;
    drawn.push_back(b);
  }
  // The panel of each: its outermost drawn ancestor, else the outermost undrawn parent
  // that holds nothing but images.
  const auto isDrawn = [&](const Transform* t) {
    if (std::find(backdrops.begin(), backdrops.end(), t) != backdrops.end()) return false;
    const Graphic* g = t->gameObject()->GetComponent<Graphic>();
    return g && g->IsActiveAndEnabled() && g->Alpha() > 0.01f;
  };
  const auto onlyImages = [](Transform* t) {
    bool images = false;
    std::function<bool(Transform*)> walk = [&](Transform* n) {
      for (int i = 0; i < n->ChildCount(); ++i) {
        Transform* c = n->GetChild(i);
        if (!c->gameObject()->ActiveInHierarchy()) continue;
        if (c->gameObject()->GetComponent<Text>()) return false;
        images = images || c->gameObject()->GetComponent<UIImage>();
        if (!walk(c)) return false;
      }
      return true;
    };
    return walk(t) && images;
  };
  std::vector<Box> shown;
  for (Graphic* g : graphics) {
    Transform* t = g->transform();
    const std::string path = t->Path();
    auto it =
        std::find_if(drawn.begin(), drawn.end(), [&](const Box& b) { return b.path == path; });
    if (it == drawn.end()) continue;
    Transform* panel = t;
    for (Transform* a = t->Parent(); a && !a->gameObject()->GetComponent<Canvas>(); a = a->Parent())
      if (isDrawn(a)) panel = a;
    Transform* parent = t->Parent();
    if (panel == t && !it->text && parent && !parent->gameObject()->GetComponent<Canvas>() &&
        !isDrawn(parent) && onlyImages(parent))
      panel = parent;
    it->panel = panel;
    shown.push_back(*it);
  }
  return shown;
}

std::string Describe(const Box& b) {
  std::ostringstream s;
  s << b.path << " [" << b.r.x << ", " << b.r.y << " " << b.r.width << "x" << b.r.height << "]";
  return s.str();
}

// By the margin, but for a sheet as wide (or as tall) as the screen, along that side.
bool Inside(const ScreenRect& r, float margin) {
  const Vec2 s = Canvas::ScreenSize();
  const bool fullWidth = r.x <= 0.5f && r.x + r.width >= s.x - 0.5f;
  const bool fullHeight = r.y <= 0.5f && r.y + r.height >= s.y - 0.5f;
  return (fullWidth || (r.x >= margin && r.x + r.width <= s.x - margin)) &&
         (fullHeight || (r.y >= margin && r.y + r.height <= s.y - margin));
}

// The faults of the screen as shown now, one line each.
std::vector<std::string> LayoutFaults() {
  const std::vector<Box> shown = ShownElements();
  const Vec2 s = Canvas::ScreenSize();
  const float margin = std::max(2.0f, 0.01f * std::min(s.x, s.y));
  // Each panel by its own rectangle; a drawing by the extent of its images.
  std::vector<Box> panels;
  for (const Box& b : shown) {
    auto it = std::find_if(panels.begin(), panels.end(),
                           [&](const Box& p) { return p.panel == b.panel; });
    const bool own = b.panel == b.panel->gameObject()->GetComponent<RectTransform>()->transform() &&
                     b.path == b.panel->Path();
    if (it == panels.end()) {
      panels.push_back({b.panel->Path(), b.r, b.panel, false});
    } else if (own) {
      it->r = b.r;
    } else if (!b.text && !b.panel->gameObject()->GetComponent<Graphic>()) {
      it->r = Union(it->r, b.r);
    }
  }
  std::vector<std::string> faults;
  for (size_t i = 0; i < panels.size(); ++i)
    for (size_t j = i + 1; j < panels.size(); ++j)
      if (Overlap(panels[i].r, panels[j].r))
        faults.push_back(Describe(panels[i]) + " overlaps " + Describe(panels[j]));
  std::vector<const Box*> texts;
  for (const Box& b : shown)
    if (b.text) texts.push_back(&b);
  for (size_t i = 0; i < texts.size(); ++i) {
    const Box& a = *texts[i];
    for (const Box& p : panels)
      if (p.panel != a.panel && Overlap(a.r, p.r))
        faults.push_back("text " + Describe(a) + " overlaps " + Describe(p));
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (Overlap(a.r, texts[j]->r))
        faults.push_back("text " + Describe(a) + " overlaps text " + Describe(*texts[j]));
    if (!Inside(a.r, margin)) faults.push_back("text " + Describe(a) + " is not inside the screen");
  }
  for (const Box& p : panels)
    if (!Inside(p.r, margin)) faults.push_back(Describe(p) + " is not inside the screen");
  return faults;
}

struct ScreenSize {
  int width, height;
};
const ScreenSize kSizes[] = {{360, 640}, {390, 844}, {540, 960}, {1080, 1920}, {960, 540}};

class Screens;
struct View {
  const char* name;
  std::function<void(Screens&)> show;
};

class Screens : public ::testing::TestWithParam<std::tuple<ScreenSize, int>> {
 protected:
  Screens() : ctx(PITLANE_CONTENT_DIR) {
    Input::Reset();
    Canvas::SetScreenSize(std::get<0>(GetParam()).width, std::get<0>(GetParam()).height);
    PauseMenu::Create();  // its control, made by the game over every race and pit stop
  }
  ~Screens() override {
    Input::Reset();
    Time::SetTimeScale(1.0f);
    Canvas::SetScreenSize(1080, 1920);
    PlayerStats::Reset();
  }

 public:
  static void Player(bool returning) { SaveShippedPlayer(returning); }
  void Race(const std::string& track, float seconds) {
    ASSERT_NE(SceneManager::LoadSceneFile("scenes/track-" + track + ".json"), nullptr);
    ctx.Step(1, kDt);
    ctx.Simulate(seconds, kDt);
  }
  // A finger across the drag area, as the "Drag to steer" card waits for.
  void Drag() {
    const Vec2 at(540, 400);
    Input::FeedTouch(1, TouchPhase::Began, at);
    ctx.Step(2, kDt);
    Input::FeedTouch(1, TouchPhase::Moved, at + Vec2(60, 0));
    ctx.Step(2, kDt);
    Input::FeedTouch(1, TouchPhase::Ended, at + Vec2(60, 0));
    ctx.Step(1, kDt);
  }
  void Show(const std::string& path) {
    GameObject* go = ctx.Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->SetActive(true);
  }
  void CardIn(const std::string& path) {
    ASSERT_NE(ctx.Get<TweenCard>(path), nullptr) << path;
    ctx.Get<TweenCard>(path)->CardIn();
  }
  void CardOut(const std::string& path) {
    ASSERT_NE(ctx.Get<TweenCard>(path), nullptr) << path;
    ctx.Get<TweenCard>(path)->CardOut();
  }
  // Worn below every warning: each gauge shows its badge.
  void WornCar() {
    CarHealth* health = ctx.Get<CarPlayer>("PlayerCar")->GetCarHealth();
    ASSERT_NE(health, nullptr);
    health->CalculateIntegrity(0.5f * health->MaxTireDurability());
    health->CalculateGas(0.5f * health->MaxTankCapacity());
    health->LowerFireHealthTo(0.5f);
  }
  void Settle(float seconds = 2.0f) { ctx.Simulate(seconds, kDt); }

  SceneTestContext ctx;
};

const std::vector<View>& Views() {
  static const std::vector<View> views = [] {
    std::vector<View> v;
    v.push_back({"Startup", [](Screens& s) {
                   Screens::Player(true);
                   SceneManager::LoadScene(0);
                   s.Settle(1.0f);
                 }});
    for (std::string track : {"coast", "forest", "desert"}) {
      v.push_back({"", [track](Screens& s) {  // the lights, and the steering card at green
                     Screens::Player(true);
                     s.Race(track, 1.5f);
                     s.Show("RaceUI/MovePanel");
                   }});
      v.push_back({"", [track](Screens& s) {  // a worn car in the pit zone on its last lap
                     Screens::Player(true);
                     s.Race(track, 6.0f);
                     s.WornCar();
                     s.CardIn("RaceUI/PitHint");
                     s.Show("RaceUI/InGame/FinalLap");
                     s.Settle();
                   }});
      v.push_back({"", [track](Screens& s) {  // the finish
                     Screens::Player(true);
                     s.Race(track, 6.0f);
                     FinishLine::RaceFinished.Invoke();
                     s.CardOut("RaceUI/InGame");
                     s.CardIn("RaceUI/Result");
                     s.ctx.Get<WinPanel>("RaceUI/Result")->OnRaceFinished();
                     s.ctx.Get<WinMoneyUpdater>("RaceUI/Result")->OnRaceFinished();
                     s.Settle(5.0f);
                   }});
    }
    // The tutorial shows one prompt at a time, with the pit-lane hint.
    const char* prompts[] = {"RaceUI/SteerPrompt", "RaceUI/HitPrompt"};
    for (int i = 0; i < 2; ++i)
      v.push_back(
          {"", [p = std::string(prompts[i]), other = std::string(prompts[1 - i])](Screens& s) {
             Screens::Player(false);
             s.Race("tutorial", 6.0f);
             s.Drag();
             s.Settle(3.0f);
             s.ctx.Get<RaceTutorialController>("Tutorial")->SetEnabled(false);
             s.Show(p);
             s.ctx.Find(other)->SetActive(false);
             s.CardIn("RaceUI/PitHint");
             s.Settle();
           }});
    v.push_back({"TutorialPitCard", [](Screens& s) {
                   Screens::Player(false);
                   s.Race("tutorial", 6.0f);
                   s.Drag();
                   s.Settle(3.0f);
                   s.Show("RaceUI/PitCard");
                   s.Settle(0.5f);
                 }});
    v.push_back({"PitStop", [](Screens& s) {
                   Screens::Player(true);
                   s.Race("coast", 6.0f);
                   s.WornCar();
                   s.ctx.Get<CarPlayer>("PlayerCar")->GoToPitstop();
                   for (int i = 0; i < 200 && !SceneManager::GetSceneByBuildIndex(kPitStopScene);
                        ++i)
                     s.ctx.Step(1, kDt);
                   ASSERT_NE(SceneManager::GetSceneByBuildIndex(kPitStopScene), nullptr);
                   s.Settle(3.0f);
                 }});
    v.push_back({"Garage", [](Screens& s) {
                   Screens::Player(true);
                   SceneManager::LoadScene(5);
                   s.ctx.Step(1, kDt);
                   s.Settle(4.5f);
                 }});
    const char* names[] = {"CoastStart",    "CoastPitZone",  "CoastResult", "ForestStart",
                           "ForestPitZone", "ForestResult",  "DesertStart", "DesertPitZone",
                           "DesertResult",  "TutorialSteer", "TutorialHit"};
    for (size_t i = 0, n = 0; i < v.size(); ++i)
      if (!*v[i].name) v[i].name = names[n++];
    return v;
  }();
  return views;
}

TEST_P(Screens, NothingOverlapsAndAllIsInside) {
  const View& view = Views()[static_cast<size_t>(std::get<1>(GetParam()))];
  view.show(*this);
  if (HasFatalFailure()) return;
  const std::vector<std::string> faults = LayoutFaults();
  for (const std::string& f : faults) ADD_FAILURE() << f;
  if (!faults.empty())  // the whole screen, to see the faults in their place
    for (const Box& b : ShownElements())
      std::printf("  %s in %s\n", Describe(b).c_str(), b.panel->Path().c_str());
}

INSTANTIATE_TEST_SUITE_P(Shipped, Screens,
                         ::testing::Combine(::testing::ValuesIn(kSizes),
                                            ::testing::Range(0, static_cast<int>(Views().size()))),
                         [](const ::testing::TestParamInfo<std::tuple<ScreenSize, int>>& info) {
                           const ScreenSize& size = std::get<0>(info.param);
                           return std::string(
                                      Views()[static_cast<size_t>(std::get<1>(info.param))].name) +
                                  "At" + std::to_string(size.width) + "x" +
                                  std::to_string(size.height);
                         });

}  // namespace
