#!/usr/bin/env python3
"""The phone build's figures, in headless Chromium emulating a phone (SwiftShader: the
browser's software GL, so frame times are a CPU's, not a phone GPU's).

Used by tools/bench.py (scripts/bench) as web_rows(site, native_exe, row); runs alone as
webbench.py SITE [--native build-bench/pitlane].
"""
import gzip
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "web"))
import cdp  # noqa: E402

WARMUP_S = 6.0    # loading, the first frames and the resolution settling
SAMPLE_S = 20.0   # frames measured after that


def gz(path: pathlib.Path) -> int:
    return len(gzip.compress(path.read_bytes(), 9))


def percentile(xs, p):
    xs = sorted(xs)
    return xs[min(len(xs) - 1, int(p * (len(xs) - 1) + 0.5))] if xs else float("nan")


def native_first_frame_ms(exe, runs):
    """The desktop build's first frame at the same size under Xvfb, for comparison."""
    out = []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as data:
            p = subprocess.run([exe, "--window", "390x844", "--frames", "2", "--stats",
                                "--mute", "--data-dir", data, "--fixed-dt", "0.0166667"],
                               capture_output=True, text=True, timeout=120)
        for line in p.stdout.splitlines():
            if line.startswith("stats: first frame "):
                out.append(float(line.split()[3]))
    return statistics.median(out) if out else None


def page_run(server, ratio, query, seconds):
    """One page load at 390x844 and `ratio`: first frame, intervals, memory, scale."""
    b = cdp.Browser()
    try:
        b.emulate_phone(width=390, height=844, ratio=ratio)
        b.open(server.url + "index.html?" + query)
        b.wait_for("window.pitlane && window.pitlane.firstFrameMs !== null", 120, "a frame")
        first = b.evaluate("window.pitlane.firstFrameMs")
        b.pump(WARMUP_S)
        # The page keeps the last 1200 intervals (20 s at 60 Hz): read them every 5 s.
        intervals = []
        frames = b.probe()["frames"]
        left = seconds
        while left > 0:
            b.pump(min(5.0, left))
            left -= 5.0
            now = b.probe()["frames"]
            if now > frames:
                intervals += b.evaluate("window.pitlane.intervals()")[-(now - frames):]
            frames = now
        probe = b.probe() or {}
        memory = b.evaluate("window.pitlane.memoryBytes()")
        return dict(first=first, intervals=intervals, memory=memory,
                    scale=probe.get("renderScale"), samples=probe.get("renderSamples"))
    finally:
        b.close()


def web_rows(site, native_exe, row, runs=3):
    site = pathlib.Path(site)
    wasm = gz(site / "pitlane.wasm")
    total = sum(gz(p) for p in site.iterdir() if p.is_file())
    row("web download, gzipped: pitlane.wasm", f"{wasm / 1e6:.2f} MB", "<= 1.2 MB",
        wasm <= 1.2e6)
    row("web download, gzipped: every file of build-web/site", f"{total / 1e6:.2f} MB",
        "<= 2 MB", total <= 2e6)
    server = cdp.Server(site)
    try:
        firsts = [page_run(server, 3.0, "mute", 0.5)["first"] for _ in range(runs)]
        web_first = statistics.median(firsts)
        native = native_first_frame_ms(native_exe, runs) if native_exe else None
        ratio = f" ({web_first / native:.2f}x the desktop's {native:.0f} ms under Xvfb)" \
            if native else ""
        row("web first frame, 390x844 at ratio 3 (page start, fresh profile, loopback)",
            f"{web_first:.0f} ms{ratio}")
        for ratio_ in (1.0, 3.0):
            r = page_run(server, ratio_, "autoplay&mute&seed=1", SAMPLE_S)
            iv = r["intervals"]
            p50, p99 = percentile(iv, 0.5), percentile(iv, 0.99)
            target, met = ("p99 <= 33 ms", p99 <= 33.0) if ratio_ == 3.0 else ("", None)
            row(f"web frame interval, 390x844 at ratio {ratio_:.0f}, autoplay race "
                f"(SwiftShader, software GL)",
                f"p50 {p50:.1f}, p99 {p99:.1f} ms over {len(iv)} frames; 3D view at "
                f"{r['scale']} scale, {r['samples']} samples", target, met)
            row(f"web wasm memory peak, ratio {ratio_:.0f}", f"{r['memory'] / 1e6:.1f} MB")
    finally:
        server.stop()


def main():
    import argparse
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--native")
    ap.add_argument("--runs", type=int, default=3)
    a = ap.parse_args()
    web_rows(a.site, a.native, lambda f, v, t="", m=None: print(
        f"{f}: {v}  {t} {'' if m is None else ('met' if m else 'NOT MET')}", flush=True),
        a.runs)


if __name__ == "__main__":
    main()
