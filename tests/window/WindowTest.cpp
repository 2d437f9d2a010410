/*
 * Puts hand-made SDL events on the real queue and checks the records that PumpEvents turns them
 * into, along with the size and driver of the open window. The window and SDL's queue are shared
 * by the whole process, so the fixture empties the queue before each test that runs. A test then
 * pushes its events and pumps once, and compares the records in order.
 */
#include "platform/host/Window.h"

#include "WindowTestEnvironment.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

class WindowTest : public ::testing::Test {
 protected:
  // The skip macro returns from this function, so with window tests disabled no window is opened,
  // the pointer stays null and the test body does not run.
  void SetUp() override {
    PITLANE_REQUIRE_WINDOW();
    window = &WindowTestEnvironment::SharedWindow();
    window->PumpEvents();  // whatever the window manager said at startup
  }

  // The which field tells a real mouse from SDL's mouse copy of a touch, which carries
  // SDL_TOUCH_MOUSEID.
  static void PushMouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }

  // SDL gives finger positions as fractions of the window from 0 to 1, unlike the pixels of mouse
  // events. A touch id of SDL_MOUSE_TOUCHID marks a finger event copied from the mouse.
  static void PushFinger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }

  Window* window = nullptr;
};

TEST_F(WindowTest, OpensAGlWindowOfTheAskedSize) {
  EXPECT_EQ(window->Width(), 270);
  EXPECT_EQ(window->Height(), 480);
  EXPECT_NE(window->VideoDriver(), "offscreen");
}

TEST_F(WindowTest, EachPointerActionArrivesOnceAsMouseOrFinger) {
  // A real mouse click and SDL's finger copy of it; a real touch and SDL's mouse copy.
  PushFinger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 200);
  PushFinger(SDL_FINGERDOWN, 7, 3, 0.25f, 0.75f);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 67, 360);
  PushMouseButton(SDL_MOUSEBUTTONUP, 0, 101, 201);
  const std::vector<WindowEvent> events = window->PumpEvents();
  // Five events went in and the two copies are dropped, whether the copy comes before its
  // original, as with the click, or after it, as with the touch. Stopping here on a wrong count
  // keeps the indexing below in bounds.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, WindowEventType::MouseDown);
  EXPECT_EQ(events[0].button, 1);
  EXPECT_EQ(events[0].position, Vec2(100, 200));
  EXPECT_EQ(events[1].type, WindowEventType::FingerDown);
  EXPECT_EQ(events[1].finger, 3);
  // The fractions are scaled to window pixels, giving (67.5, 360), so fingers and mouse share one
  // coordinate space.
  EXPECT_EQ(events[1].position, Vec2(0.25f * 270, 0.75f * 480));
  EXPECT_EQ(events[2].type, WindowEventType::MouseUp);
}

TEST_F(WindowTest, FocusMinimiseAndQuitBecomeTheirRecords) {
  const auto pushWindowEvent = [](SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
  };
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  SDL_PushEvent(&quit);  // the close button and a signal together still quit once
  std::vector<WindowEventType> types;
  for (const WindowEvent& e : window->PumpEvents()) types.push_back(e.type);
  // Comparing the whole list checks order and count together: six events were pushed and five
  // records must come back, with the quit last.
  EXPECT_EQ(types,
            (std::vector<WindowEventType>{WindowEventType::FocusLost, WindowEventType::Minimized,
                                          WindowEventType::Restored, WindowEventType::FocusGained,
                                          WindowEventType::Quit}));
}

}  // namespace
