#!/usr/bin/env python3
"""Runs every benchmark of the game and prints one table (scripts/bench calls this).

Usage: bench.py BUILD_DIR [--runs N] [--road-runs N] [--full-road] [--skip-micro]

Each figure is the median of several runs; the figures that compare two things (7 against
63 computer cars, the game's window against an empty one) run the two in turn, pair by
pair, in the same call. Times of whole processes are taken from outside: a monotonic clock
read just before the start (the game's --stats prints the steady-clock moment of its first
frame, the same clock) and the kernel's accounting of the reaped child for peak memory."""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FRAME_DT = "0.0166667"
RACE_FRAMES = 10800  # 180 s of game
SAVE = '{"IsFirstPlaySession": false, "MoneyCount": 1000}'
# The whole road's player, as in tests/e2e/garage_run.sh: past the first races, skills at
# level 3 so the coast race runs to its end without a stop, and the start scene opens the
# coast; with seed 3 the player finishes at 337.6 s.
ROAD_SAVE = ('{"IsFirstPlaySession": false, "FinishedRaceCount": 2, "CarDurabilityLevel": 3, '
             '"TireDurabilityLevel": 3, "GasTankCapacityLevel": 3, "PitstopSpeedLevel": 3, '
             '"MoneyCount": 1000, "LastRaceTrackSceneIndex": 2}')


class Run:
    """One finished process: wall seconds, peak resident MB, its output and --stats."""

    def __init__(self, argv, started, wall, peak_mb, out, status, cpu=None):
        self.argv, self.started, self.wall, self.peak_mb = argv, started, wall, peak_mb
        self.cpu = cpu  # user and system seconds of the whole process
        self.out, self.status = out, status
        self.stats = parse_stats(out)

    def first_frame_ms(self):
        """Process start (as seen from outside) to the first frame shown or run."""
        clock = self.stats.get("first_clock")
        return None if clock is None else (clock - self.started) * 1000.0


def parse_stats(out):
    s = {}
    for m in re.finditer(
            r"stats: (frame interval|main-thread work|present call): (\d+) frames, p50 ([\d.]+) ms, "
            r"p95 ([\d.]+) ms, p99 ([\d.]+) ms, max ([\d.]+) ms(?:, mean ([\d.]+) ms)?; "
            r"over 16.7 ms: (\d+), over 50 ms: (\d+), over 700 ms: (\d+)", out):
        key = {"frame interval": "interval", "main-thread work": "work",
               "present call": "present"}[m.group(1)]
        s[key] = {"frames": int(m.group(2)), "p50": float(m.group(3)), "p95": float(m.group(4)),
                  "p99": float(m.group(5)), "max": float(m.group(6)),
                  "mean": float(m.group(7)) if m.group(7) else None,
                  "over16": int(m.group(8)), "over50": int(m.group(9)),
                  "over700": int(m.group(10))}
    m = re.search(r"stats: physics: (\d+) steps, (\d+) rays, (\d+) teleports, (\d+) bodies", out)
    if m:
        s["physics"] = {k: int(v) for k, v in zip(("steps", "rays", "teleports", "bodies"),
                                                    m.groups())}
    m = re.search(r"stats: main-thread work: first frame ([\d.]+) ms", out)
    if m and "work" in s:
        s["work"]["first"] = float(m.group(1))
    m = re.search(r"stats: 3D view at ([\d.]+) of the frame", out)
    if m:
        s["scale"] = float(m.group(1))
    m = re.search(r"(?:stats|floor): first frame [\d.]+ ms after start \(steady clock ([\d.]+) s\)",
                  out)
    if m:
        s["first_clock"] = float(m.group(1))
    return s


def run(argv, timeout=900):
    started = time.monotonic()
    p = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         stdin=subprocess.DEVNULL)
    out_chunks = []
    # Read while it runs so a chatty child never blocks on a full pipe.
    for chunk in iter(lambda: p.stdout.read(65536), b""):
        out_chunks.append(chunk)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.monotonic() - started
    p.returncode = os.waitstatus_to_exitcode(status)
    out = b"".join(out_chunks).decode(errors="replace")
    if p.returncode != 0:
        sys.exit(f"bench: {' '.join(argv)} exited {p.returncode}:\n{out[-2000:]}")
    return Run(argv, started, wall, usage.ru_maxrss / 1024.0, out, p.returncode,
               usage.ru_utime + usage.ru_stime)


def median(xs):
    xs = [x for x in xs if x is not None]
    return statistics.median(xs) if xs else float("nan")


class Game:
    def __init__(self, build, save=SAVE):
        self.exe = os.path.join(build, "pitlane")
        self.tmp = tempfile.mkdtemp(prefix="pitlane-bench-")
        self.save = os.path.join(self.tmp, "start.vrox")
        subprocess.run([self.exe, "save", "write", self.save, save], check=True,
                       stdout=subprocess.DEVNULL)
        self.n = 0

    def data_dir(self):
        """A fresh data folder holding the start save, so every run starts alike."""
        self.n += 1
        d = os.path.join(self.tmp, f"d{self.n}")
        os.makedirs(d)
        shutil.copy(self.save, os.path.join(d, "sd.vrox"))
        return d

    def argv(self, *flags):
        return [self.exe, "--seed", "3", "--data-dir", self.data_dir(), "--no-analytics",
                "--mute", "--log-level", "error", "--stats", *flags]


def micro_benchmarks(build, reps):
    rows = []
    bench_dir = os.path.join(build, "bench")
    for name in sorted(os.listdir(bench_dir)):
        path = os.path.join(bench_dir, name)
        if not name.startswith("bench_") or not os.access(path, os.X_OK):
            continue
        out = subprocess.run(
            [path, f"--benchmark_repetitions={reps}", "--benchmark_report_aggregates_only=true",
             "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
        for b in json.loads(out)["benchmarks"]:
            if b.get("aggregate_name") != "median":
                continue
            counters = {k: v for k, v in b.items() if k not in (
                "name", "family_index", "per_family_instance_index", "run_name", "run_type",
                "repetitions", "threads", "aggregate_name", "aggregate_unit", "real_time",
                "cpu_time", "time_unit", "iterations", "repetition_index")}
            extra = ", ".join(f"{k} {v:.4g}" for k, v in counters.items()
                              if isinstance(v, (int, float)))
            rows.append((b["run_name"], f"{b['real_time']:.4g} {b['time_unit']}", extra))
    return rows


def tap_script(path, taps):
    with open(path, "w") as f:
        for t, x, y in taps:
            f.write(json.dumps({"t": t, "pointer": "down", "x": x, "y": y}) + "\n")
            f.write(json.dumps({"t": round(t + 0.1, 3), "pointer": "up", "x": x, "y": y}) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=5, help="runs per short figure (median)")
    ap.add_argument("--road-runs", type=int, default=3, help="runs of the windowed road")
    ap.add_argument("--full-road", action="store_true",
                    help="the windowed road as a player drives it: a whole race, result, "
                    "garage, next track (about 6 minutes a run)")
    ap.add_argument("--skip-micro", action="store_true")
    ap.add_argument("--web", metavar="SITE", help="also the phone build's figures in headless "
                    "Chromium (scripts/bench builds build-web/site for it)")
    a = ap.parse_args()
    g = Game(a.build)
    table = []  # (figure, value, target, met)

    def row(figure, value, target="", met=None):
        table.append((figure, value, target, "" if met is None else ("yes" if met else "NO")))
        print(f"bench: {figure}: {value}", flush=True)

    # Headless: the race's throughput with 7 computer cars, beside 63, pair by pair.
    race = ["--headless", "--scene", "2", "--frames", str(RACE_FRAMES), "--fixed-dt", FRAME_DT]
    r7, r63 = [], []
    for _ in range(a.runs):
        r7.append(run(g.argv(*race, "--cars", "7")))
        r63.append(run(g.argv(*race, "--cars", "63")))
    wall = median(r.wall for r in r7)
    row("headless race throughput (scene 2, 10800 frames, 7 cars, whole process)",
        f"{RACE_FRAMES / 60 / wall:.0f}x real time ({wall:.3f} s, {wall / RACE_FRAMES * 1e6:.1f} us a frame)",
        ">= 1000x (<= 16.7 us a frame)", wall / RACE_FRAMES * 1e6 <= 16.7)
    frame7 = median(r.stats["work"]["mean"] for r in r7)
    frame63 = median(r.stats["work"]["mean"] for r in r63)
    ratio = median(x.stats["work"]["mean"] / y.stats["work"]["mean"] for x, y in zip(r63, r7))
    row("frame cost 63 cars / 7 cars (mean main-thread work a frame)",
        f"{ratio:.2f} ({frame63 * 1000:.1f} us / {frame7 * 1000:.1f} us)", "<= 9", ratio <= 9)
    peak = median(r.peak_mb for r in r7)
    row("peak memory headless (7 cars)", f"{peak:.1f} MB", "<= 20 MB", peak <= 20)
    row("peak memory headless (63 cars)", f"{median(r.peak_mb for r in r63):.1f} MB")

    first = [run(g.argv("--headless", "--scene", "2", "--frames", "1", "--fixed-dt", FRAME_DT))
             for _ in range(a.runs)]
    ff = median(r.first_frame_ms() for r in first)
    row("headless start to first frame (process start, scene 2)", f"{ff:.1f} ms", "<= 20 ms",
        ff <= 20)

    # Headless against its floors, pair by pair in one run: the race against Bullet alone
    # repeating the race's recorded physics work (--record-physics: every step, every body
    # the game moved and the velocities it gave them, every ray) with the track's and the
    # car's shapes and layers (bench/floor/bullet_floor), the default field and 64 cars;
    # the cost of a car and a frame with 256 cars against 32; the start against a hello
    # world linked with the same libraries that makes a Bullet world (bench/floor/start_floor).
    physics_floor = os.path.join(a.build, "bench", "bullet_floor")
    content = os.path.join(ROOT, "content")
    track = "scenes/track-coast.json"  # build list entry 2, the race's scene

    # The ratio is of processor time (user and system, whole processes): on a shared
    # machine it holds where wall time drifts with the load.
    def against_floor(extra):
        recording = os.path.join(g.tmp, "physics.bin")
        w = run(g.argv(*race, *extra, "--record-physics", recording)).stats["physics"]
        ratios, games, floors = [], [], []
        for _ in range(a.runs):
            game = run(g.argv(*race, *extra))
            floor = run([physics_floor, content, track, recording])
            games.append(game.cpu)
            floors.append(floor.cpu)
            ratios.append(game.cpu / floor.cpu)
        os.remove(recording)
        return median(ratios), median(games), median(floors), w

    for name, extra, goal in (("default field", [], 1.25), ("64 cars", ["--cars", "63"], 0.9)):
        ratio, gc, fc, w = against_floor(extra)
        row(f"headless 180 s race / bare Bullet, {name} (processor time)",
            f"{ratio:.2f} ({gc * 1000:.0f} ms / {fc * 1000:.0f} ms; {w['bodies']} bodies, "
            f"{w['steps']} steps, {w['rays']} rays, {w['teleports']} teleports)",
            f"<= {goal}", ratio <= goal)

    per_car = []
    costs = {}
    for _ in range(a.runs):
        big = run(g.argv(*race, "--cars", "255"))
        small = run(g.argv(*race, "--cars", "31"))
        cb = big.stats["work"]["mean"] * 1000 / big.stats["physics"]["bodies"]
        cs = small.stats["work"]["mean"] * 1000 / small.stats["physics"]["bodies"]
        costs.setdefault("big", []).append(cb)
        costs.setdefault("small", []).append(cs)
        per_car.append(cb / cs)
    ratio = median(per_car)
    row("cost per car and frame, 255 computer cars / 31 (mean main-thread work / cars)",
        f"{ratio:.2f} ({median(costs['big']):.2f} us / {median(costs['small']):.2f} us)",
        "<= 1.2", ratio <= 1.2)
    # Its floor: Bullet alone repeating the two races' physics work grows as much per car,
    # since most of the field ends up queued on top of each other in the pit lane (every
    # car of the queue touching every other, every side probe meeting all of them).
    floor_cost = {}
    for cars in ("255", "31"):
        recording = os.path.join(g.tmp, "physics.bin")
        w = run(g.argv(*race, "--cars", cars, "--record-physics", recording)).stats["physics"]
        cpu = median(run([physics_floor, content, track, recording]).cpu
                     for _ in range(min(a.runs, 3)))
        os.remove(recording)
        floor_cost[cars] = cpu / w["steps"] / w["bodies"] * 1e6
    row("floor of it: bare Bullet's cost per car and step, same two races (processor time)",
        f"{floor_cost['255'] / floor_cost['31']:.2f} ({floor_cost['255']:.2f} us / "
        f"{floor_cost['31']:.2f} us)")

    start_floor = os.path.join(a.build, "bench", "start_floor")
    starts, hellos, pairs = [], [], []
    for _ in range(a.runs):
        game = run(g.argv("--headless", "--scene", "2", "--frames", "1", "--fixed-dt", FRAME_DT))
        hello = run([start_floor])
        starts.append(game.first_frame_ms())
        hellos.append(hello.first_frame_ms())
        pairs.append(game.first_frame_ms() / hello.first_frame_ms())
    ratio = median(pairs)
    row("headless start (--frames 1) / hello world with Bullet (process start to first frame)",
        f"{ratio:.2f} ({median(starts):.1f} ms / {median(hellos):.1f} ms)", "<= 1.5",
        ratio <= 1.5)

    if os.environ.get("DISPLAY"):
        floor_exe = os.path.join(a.build, "bench", "window_floor")
        floors, games = [], []
        for _ in range(a.runs):
            floors.append(run([floor_exe, "60"]))
            games.append(run(g.argv("--scene", "2", "--frames", "60", "--fixed-dt", FRAME_DT)))
        f_floor = median(r.first_frame_ms() for r in floors)
        f_game = median(r.first_frame_ms() for r in games)
        row("first frame presented, 540x960 window (empty SDL+GL window beside it)",
            f"{f_game:.0f} ms (empty window {f_floor:.0f} ms)", "<= 250 ms", f_game <= 250)
        f_ratio = median(g_.first_frame_ms() / f_.first_frame_ms() for g_, f_ in zip(games, floors))
        row("first frame presented / an empty SDL+GL window's, 540x960 (pair by pair)",
            f"{f_ratio:.2f}", "<= 1.1", f_ratio <= 1.1)
        # Every frame from the start, loading frames included, against one frame's budget.
        slowest = median(r.stats["work"]["max"] for r in games)
        first = median(r.stats["work"].get("first") for r in games)
        row("windowed start, first 60 frames: main-thread work of the slowest frame",
            f"{slowest:.1f} ms (the first frame {first:.1f} ms)", "<= 16.7 ms", slowest <= 16.7)
        floor_mb = median(r.peak_mb for r in floors)
        start_mb = median(r.peak_mb for r in games)
        start_over = median(g_.peak_mb - f_.peak_mb for g_, f_ in zip(games, floors))
        row("peak memory windowed, first 60 frames (above the empty window)",
            f"{start_mb:.1f} MB ({start_over:+.1f} MB over {floor_mb:.1f} MB)", "<= +10 MB",
            start_over <= 10)

        # The road of play in the window, at the game's 60 Hz cap.
        roads = []
        if a.full_road:
            script = os.path.join(g.tmp, "road.jsonl")
            tap_script(script, [(338.8, 540, 1300), (345, 875, 1075), (345.6, 875, 1255),
                                (346.2, 875, 1435), (346.8, 875, 1615), (356, 540, 1810)])
            legs = [("race, result, garage, next track", "0", 21600, script,
                     Game(a.build, ROAD_SAVE))]
        else:
            pit = os.path.join(g.tmp, "pit.jsonl")
            subprocess.run([sys.executable, os.path.join(ROOT, "tests", "e2e", "pitstop_route.py"),
                            pit], check=True)
            # The garage's car drives onto its turntable before the panels come (about
            # 3.7 s): two purchases after that, then CONTINUE, and the next track loads.
            garage = os.path.join(g.tmp, "garage.jsonl")
            tap_script(garage, [(4.5, 875, 1075), (5.1, 875, 1255), (6.5, 540, 1810)])
            legs = [("race with pit-stop load and unload", "2", 3300, pit, g),
                    ("garage, two purchases, next track", "5", 600, garage, g)]
        # A phone's real resolution: the 3D view's scale chosen by the measured frame time
        # (never below half), the interface at full resolution.
        legs.append(("1080x1920, race with pit stop, 3D view scaled by frame time", legs[0][1],
                     legs[0][2], legs[0][3], legs[0][4], ["--window", "1080x1920",
                                                          "--render-scale", "auto"]))
        for name, scene, frames, script, game, *extra in legs:
            report = os.path.join(game.tmp, "road-report.json")
            rs = [run(game.argv("--scene", scene, "--frames", str(frames), "--fixed-dt", FRAME_DT,
                                "--input", script, "--report", report, *(extra[0] if extra else [])))
                  for _ in range(a.road_runs)]
            with open(report) as f:
                ended = json.load(f)
            row(f"windowed {name}: where the last run ended",
                f"scene {ended['scene']}, races finished "
                f"{ended['playerStats']['FinishedRaceCount']}, money "
                f"{ended['playerStats']['MoneyCount']}, the player's pit stops "
                f"{sum(c.get('pitStops', 0) for c in ended.get('cars', []) if c.get('kind') == 'player')}")
            if extra:
                scales = [r.stats.get("scale") for r in rs]
                row(f"windowed {name}: the 3D view's scale at the end",
                    ", ".join("?" if x is None else f"{x:.2f}" for x in scales))
            else:
                roads += rs
            w = {k: median(r.stats["work"][k] for r in rs) for k in ("p50", "p99", "max")}
            iv = {k: median(r.stats["interval"][k] for r in rs) for k in ("p50", "p99", "max")}
            over50 = median(r.stats["interval"]["over50"] for r in rs)
            row(f"windowed {name}: main-thread work a frame",
                f"p50 {w['p50']:.2f}, p99 {w['p99']:.2f}, max {w['max']:.1f} ms (frame 0 included)",
                "p99 <= 16.7 ms", w["p99"] <= 16.7)
            pr = {k: median(r.stats["present"][k] for r in rs) for k in ("p50", "p99", "max")}
            row(f"windowed {name}: the present (swap) call, after the hand-over",
                f"p50 {pr['p50']:.2f}, p99 {pr['p99']:.2f}, max {pr['max']:.1f} ms")
            row(f"windowed {name}: interval between frames handed to the display",
                f"p50 {iv['p50']:.2f}, p99 {iv['p99']:.2f}, max {iv['max']:.1f} ms; {over50:.0f} over 50 ms",
                "p99 <= 16.7 ms, none after the first over 50 ms",
                iv["p99"] <= 16.7 and over50 == 0)
        for leg in legs:
            if leg[4] is not g:
                shutil.rmtree(leg[4].tmp, ignore_errors=True)
        road_mb = median(r.peak_mb for r in roads)
        row("peak memory windowed, road (above the empty window)",
            f"{road_mb:.1f} MB ({road_mb - floor_mb:+.1f} MB over {floor_mb:.1f} MB)",
            "<= 25 MB over", road_mb - floor_mb <= 25)
    else:
        row("windowed figures", "skipped: no display (scripts/bench runs under xvfb-run)")

    if a.web:
        sys.path.insert(0, os.path.join(ROOT, "tools"))
        import webbench
        webbench.web_rows(a.web, os.path.join(a.build, "pitlane"), row)

    micro = [] if a.skip_micro else micro_benchmarks(a.build, 3)
    shutil.rmtree(g.tmp, ignore_errors=True)

    print()
    print(f"{'figure':<78} {'median':<60} {'target':<44} met")
    for f, v, t, m in table:
        print(f"{f:<78} {v:<60} {t:<44} {m}")
    if micro:
        print()
        print(f"{'micro-benchmark (median of 3)':<50} {'time':<16} counters")
        for name, t, extra in micro:
            print(f"{name:<50} {t:<16} {extra}")


if __name__ == "__main__":
    main()
