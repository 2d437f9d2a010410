#!/usr/bin/env python3
"""The phone build's tests, in headless Chromium emulating a phone (390x844, device pixel
ratio 3, touch): web_test.py SITE [--shots DIR] [-k NAME]

Each case opens build-web/site/ served on loopback and reads the game through the page's
hook (window.pitlane, see web/pitlane-page.js). Prints one line per case and a closing
'N passed, N failed' line; exits 1 when a case failed.
"""
import argparse
import pathlib
import sys
import time
import traceback

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import cdp  # noqa: E402

PHONE = dict(width=390, height=844, ratio=3.0)

# Console lines a healthy start may print: the game's own log and the browser's notes
# about software WebGL.
HARMLESS = ("[info]", "[warning]", "GPU stall", "WebGL", "GroupMarkerNotSet",
            "Automatic fallback to software WebGL")


def real_errors(browser):
    return [e for e in browser.errors() if not any(h in e for h in HARMLESS)]


def started(browser, seconds=90):
    browser.wait_for("window.pitlane && window.pitlane.started && window.pitlane.probe() &&"
                     " window.pitlane.probe().frames > 2", seconds, "the game's first frames")
    assert not browser.evaluate("window.pitlane.errors.length"), browser.evaluate(
        "window.pitlane.errors")


def player(probe):
    return next(c for c in probe["cars"] if c["kind"] == "player")


class Context:
    def __init__(self, site, shots):
        self.site = site
        self.shots = shots
        self.server = cdp.Server(site)

    def browser(self, profile=None, phone=PHONE):
        b = cdp.Browser(profile)
        b.emulate_phone(**phone)
        return b

    def started_page(self, query, profile=None):
        """A phone browser (on `profile`, a folder kept between browsers) showing the game
        opened with `query`, its first frames drawn."""
        b = self.browser(pathlib.Path(profile) if profile else None)
        try:
            b.open(self.server.url + "index.html?" + query)
            started(b)
        except BaseException:
            b.close()
            raise
        return b

    def shot(self, browser, name):
        if self.shots:
            self.shots.mkdir(parents=True, exist_ok=True)
            browser.screenshot(self.shots / f"{name}.png")


def test_page_loads_without_console_errors_and_draws_frames(ctx):
    b = ctx.browser()
    try:
        b.open(ctx.server.url + "index.html?mute")
        started(b)
        first = b.probe()["frames"]
        b.pump(2.0)
        later = b.probe()["frames"]
        assert later > first + 5, f"frames {first} -> {later} in 2 s"
        cover = b.evaluate("document.getElementById('cover').classList.contains('gone')")
        assert cover, "the loading cover is still up"
        size = b.evaluate("[document.getElementById('canvas').width,"
                          " document.getElementById('canvas').height]")
        # The screen's pixels up to twice the layout's (a 3x phone draws at 2x).
        assert size == [780, 1688], f"drawing buffer {size}, expected 390x844 at ratio 2"
        ctx.shot(b, "start")
        assert not real_errors(b), real_errors(b)
    finally:
        b.close()


def drag_until(b, x0, y, dx, moved, seconds=20.0):
    """Drags by dx CSS pixels, as a person does: quickly, then holding on and nudging a
    little further now and then, until `moved(x)` holds for the player's car (it slides
    across at its own speed, however slow the frames come). The x that met it, or the
    last one seen."""
    b.touch("touchStart", [(x0, y)])
    for i in range(1, 13):
        b.touch("touchMove", [(x0 + dx * i / 12, y)])
        b.pump(0.03)
    end = time.time() + seconds
    x = player(b.probe())["x"]
    nudge = 0
    while time.time() < end and not moved(x):
        nudge += 1
        b.touch("touchMove", [(x0 + dx + (nudge % 2) * (4 if dx > 0 else -4), y)])
        b.pump(0.1)
        x = player(b.probe())["x"]
    b.touch("touchEnd", [])
    b.pump(0.2)
    return x


def test_a_touch_drag_moves_the_car_to_the_side_it_was_dragged_to(ctx):
    b = ctx.browser()
    try:
        # The tutorial race on a new save: after its lights, the car answers the finger.
        b.open(ctx.server.url + "index.html?mute&seed=4")
        started(b)
        # After the start lights the tutorial waits, paused, for the first drag.
        b.wait_for("window.pitlane.probe().cars.some(c => c.kind === 'player' &&"
                   " c.state.includes('MoveOnTrack'))", 120, "the race's start")
        before = player(b.probe())["x"]
        right = drag_until(b, 120, 740, 150, lambda x: x > before + 0.6)
        assert right > before + 0.6, f"dragged right: x {before:.2f} -> {right:.2f}"
        b.pump(0.5)
        right = player(b.probe())["x"]
        left = drag_until(b, 270, 740, -150, lambda x: x < right - 0.6)
        assert left < right - 0.6, f"dragged left: x {right:.2f} -> {left:.2f}"
        ctx.shot(b, "steered")
        assert not real_errors(b), real_errors(b)
    finally:
        b.close()


def test_autoplay_from_the_address_races_to_the_finish_through_a_pit_stop_and_saves(ctx):
    profile = cdp.tempfile.mkdtemp(prefix="pitlane-profile-")
    b = ctx.started_page("autoplay&races=1&seed=1&mute", profile)
    try:
        seen = set()
        last = None
        end = time.time() + 400
        while time.time() < end:
            probe = b.probe()
            if probe is None:  # the game's loop has ended
                break
            last = probe
            if probe["scene"] not in seen:
                seen.add(probe["scene"])
                ctx.shot(b, f"autoplay-scene-{probe['scene']}")
            if probe.get("pitstopScene") is not None and "pitstop" not in seen:
                seen.add("pitstop")
                ctx.shot(b, "autoplay-pitstop")
            if b.evaluate("window.pitlane.stopped"):
                break
            b.pump(0.5)
        assert b.evaluate("window.pitlane.stopped"), f"autoplay still running; scenes {seen}"
        probe = last
        cars = probe.get("cars") or []
        me = player(probe) if any(c["kind"] == "player" for c in cars) else None
        stats = probe["playerStats"]
        assert stats["FinishedRaceCount"] >= 1, stats
        assert stats["HasBeenToPitstop"], stats
        if me:
            assert me["pitstop"]["started"] >= 1, me
        saves = b.evaluate("window.pitlane.saves")
        assert saves >= 1, "nothing reached IndexedDB"
        assert not real_errors(b), real_errors(b)
        b.close()

        # The same browser profile, the page opened anew: the progress is there.
        b = ctx.started_page("mute", profile)
        again = b.probe()["playerStats"]
        assert again["FinishedRaceCount"] == stats["FinishedRaceCount"], (stats, again)
        assert again["HasFinishedTutorialRace"], again
        ctx.shot(b, "after-reload")
    finally:
        b.close()
        cdp.shutil.rmtree(profile, ignore_errors=True)


def test_an_unreadable_stored_save_is_kept_aside_and_the_game_starts_anew(ctx):
    profile = cdp.tempfile.mkdtemp(prefix="pitlane-profile-")
    b = ctx.started_page("mute", profile)
    try:
        b.wait_for("window.pitlane.storage === 'ready'", 30, "the browser's storage")
        # 300 bytes that are no save, stored as the save, as a damaged disk would leave it;
        # the game's loop is held first, so no save of its own comes after them.
        b.evaluate("""(() => { Module.pauseMainLoop(); const junk = new Uint8Array(300);
            for (let i = 0; i < junk.length; i++) junk[i] = (i * 37 + 11) & 255;
            Module.FS.writeFile('/data/sd.vrox', junk);
            return new Promise(done => Module.FS.syncfs(false, done)); })()""")
        # Killed, as a phone's system ends a browser: a closed page would save the game's
        # own progress over the damage on its way out (as it should).
        b.kill()
        b = ctx.started_page("mute", profile)
        kept = b.evaluate("Module.FS.readdir('/data').filter(n => n.startsWith('sd.vrox.unreadable'))")
        assert kept, b.evaluate("Module.FS.readdir('/data')")
        junk = b.evaluate(f"Array.from(Module.FS.readFile('/data/{kept[0]}')).slice(0, 3)")
        assert junk == [11, 48, 85], junk
        assert any("unreadable" in text for _, text in b.console), b.console
        assert b.probe()["playerStats"]["FinishedRaceCount"] == 0
    finally:
        b.close()
        cdp.shutil.rmtree(profile, ignore_errors=True)


def test_the_page_starts_again_offline_from_its_service_worker(ctx):
    b = ctx.browser()
    try:
        b.open(ctx.server.url + "index.html?mute")
        started(b)
        b.wait_for("navigator.serviceWorker.controller !== null || "
                   "navigator.serviceWorker.ready.then(() => true)", 30, "the service worker")
        b.wait_for("caches.keys().then(k => k.some(n => n.startsWith('pitlane-')))", 30,
                   "the offline cache")
        b.set_offline(True)
        b.open(ctx.server.url + "index.html?mute")
        started(b)
        frames = b.probe()["frames"]
        b.pump(1.0)
        assert b.probe()["frames"] > frames, "no frames offline"
        ctx.shot(b, "offline")
    finally:
        b.close()


def set_page_hidden(b, hidden):
    """The page going to the background and back, as the browser tells it when the phone
    switches apps or locks the screen."""
    b.evaluate("Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
               "Object.defineProperty(document, 'visibilityState',"
               " {value: '%s', configurable: true});"
               "document.dispatchEvent(new Event('visibilitychange')); true"
               % ("true" if hidden else "false", "hidden" if hidden else "visible"))


def race_started(b):
    b.wait_for("window.pitlane.probe().cars.some(c => c.kind === 'player' &&"
               " c.state.includes('MoveOnTrack'))", 120, "the race's start")


def held_paused(b):
    """Waits for the pause and checks that the game's time stands still under it."""
    b.wait_for("window.pitlane.probe().paused", 10, "the pause")
    held = b.probe()["gameTime"]
    b.pump(1.0)
    probe = b.probe()
    assert probe["paused"] and probe["gameTime"] == held, f"game time {held} -> {probe['gameTime']}"


def resume_by_touch(b):
    # Resume lies 150 canvas units above the middle; the canvas is 1080 units wide.
    x, y = PHONE["width"] / 2, PHONE["height"] / 2 - 150 * PHONE["width"] / 1080
    b.touch("touchStart", [(x, y)])
    b.pump(0.2)
    b.touch("touchEnd", [])
    b.wait_for("!window.pitlane.probe().paused", 10, "Resume by touch")


def test_a_hidden_page_pauses_the_race_and_a_touch_on_resume_plays_on(ctx):
    b = ctx.started_page("mute&seed=4")
    try:
        race_started(b)
        set_page_hidden(b, True)
        b.pump(0.2)
        set_page_hidden(b, False)
        held_paused(b)
        ctx.shot(b, "paused")
        resume_by_touch(b)
        assert not real_errors(b), real_errors(b)
    finally:
        b.close()


TURN_SHOWN = "getComputedStyle(document.getElementById('turn')).display !== 'none'"


def test_a_phone_on_its_side_is_asked_to_turn_upright_and_the_race_waits(ctx):
    b = ctx.started_page("mute&seed=4")
    try:
        race_started(b)
        assert not b.evaluate(TURN_SHOWN), "the turn screen over an upright phone"
        b.emulate_phone(width=PHONE["height"], height=PHONE["width"], ratio=PHONE["ratio"])
        b.wait_for(TURN_SHOWN, 10, "the turn screen")
        held_paused(b)
        ctx.shot(b, "sideways")
        b.emulate_phone(**PHONE)
        b.wait_for("!(%s)" % TURN_SHOWN, 10, "the turn screen gone")
        held_paused(b)  # upright again: the pause screen waits for the player
        resume_by_touch(b)
        assert not real_errors(b), real_errors(b)
    finally:
        b.close()


CASES = [v for k, v in sorted(globals().items()) if k.startswith("test_")]


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("site", type=pathlib.Path)
    parser.add_argument("--shots", type=pathlib.Path)
    parser.add_argument("-k", dest="name", default="")
    args = parser.parse_args()
    if not (args.site / "index.html").is_file():
        print(f"web test: {args.site} holds no build (run scripts/web)", file=sys.stderr)
        return 2
    ctx = Context(args.site, args.shots)
    passed = failed = 0
    try:
        for case in CASES:
            if args.name not in case.__name__:
                continue
            began = time.time()
            try:
                case(ctx)
                passed += 1
                print(f"web: PASS {case.__name__} ({time.time() - began:.1f} s)", flush=True)
            except Exception:  # a failed case reports and the others still run
                failed += 1
                print(f"web: FAIL {case.__name__} ({time.time() - began:.1f} s)", flush=True)
                traceback.print_exc()
    finally:
        ctx.server.stop()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
