"""A small client of Chromium's DevTools protocol for the web build's tests and bench.

Starts Debian's headless Chromium (found on PATH, or $PITLANE_CHROMIUM) with a fresh
profile, serves build-web/site/ on a loopback port, and drives one page emulating a
phone: viewport, device pixel ratio, touch. Needs Debian's python3-websocket.
"""
import base64
import contextlib
import json
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

import websocket  # python3-websocket

ROOT = pathlib.Path(__file__).resolve().parents[2]


def find_chromium() -> str:
    for name in (os.environ.get("PITLANE_CHROMIUM"), "chromium", "chromium-browser",
                 "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise SystemExit("web test: no Chromium on PATH (scripts/deps --web installs it)")


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """tools/webserve.py on a free loopback port, for the length of a test."""

    def __init__(self, site: pathlib.Path):
        self.port = free_port()
        self.proc = subprocess.Popen(
            [sys.executable, str(ROOT / "tools" / "webserve.py"), "--root", str(site),
             "--port", str(self.port)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.proc.stdout.readline()  # "webserve: http://..." once it listens
        self.url = f"http://127.0.0.1:{self.port}/"

    def stop(self):
        self.proc.terminate()
        self.proc.wait(10)


class Browser:
    """One headless Chromium with one page, spoken to over the DevTools protocol."""

    def __init__(self, profile: pathlib.Path = None):
        self.profile = profile or pathlib.Path(tempfile.mkdtemp(prefix="pitlane-chromium-"))
        self._own_profile = profile is None
        # A profile used before still names the port of the browser that had it.
        (self.profile / "DevToolsActivePort").unlink(missing_ok=True)
        args = [find_chromium(), "--headless=new", "--remote-debugging-port=0",
                f"--user-data-dir={self.profile}", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-quic", "--disable-features=Translate,MediaRouter",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                "--autoplay-policy=no-user-gesture-required", "--mute-audio",
                "--disable-renderer-backgrounding", "--disable-background-timer-throttling",
                "--disable-backgrounding-occluded-windows", "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to start as root otherwise
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = self.profile / "DevToolsActivePort"
        deadline = time.time() + 30
        while not port_file.is_file() or len(port_file.read_text().split()) < 2:
            if time.time() > deadline or self.proc.poll() is not None:
                raise RuntimeError("Chromium did not start")
            time.sleep(0.05)
        port = port_file.read_text().split()[0]
        targets = self._http(port, "/json/list")
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60,
                                              suppress_origin=True)
        self._next = 0
        self.console = []     # (level, text) of every console message and exception
        self._events = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Log.enable")

    @staticmethod
    def _http(port, path):
        import urllib.request
        with urllib.request.urlopen(f"http://127.0.0.1:{port}{path}", timeout=10) as r:
            return json.loads(r.read())

    def _record(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append((params["type"], text))
        elif method == "Runtime.exceptionThrown":
            d = params["exceptionDetails"]
            self.console.append(("exception", d.get("exception", {}).get("description", d["text"])))
        elif method == "Log.entryAdded":
            self.console.append((params["entry"]["level"], params["entry"]["text"]))
        self._events.append(message)

    def call(self, method, **params):
        self._next += 1
        ident = self._next
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._record(message)

    def pump(self, seconds: float):
        """Reads events for a while (console lines arrive as events)."""
        end = time.time() + seconds
        self.ws.settimeout(0.05)
        try:
            while time.time() < end:
                try:
                    self._record(json.loads(self.ws.recv()))
                except websocket.WebSocketTimeoutException:
                    pass
        finally:
            self.ws.settimeout(60)

    def evaluate(self, expression: str):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def emulate_phone(self, width=390, height=844, ratio=3.0):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=ratio, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def open(self, url: str):
        self.call("Page.navigate", url=url)

    def wait_for(self, expression: str, seconds: float, what: str):
        """Polls a page expression until it is truthy; its value, or an error saying what."""
        end = time.time() + seconds
        while time.time() < end:
            try:
                value = self.evaluate(expression)
            except RuntimeError:  # the page is still loading its scripts
                value = None
            if value:
                return value
            self.pump(0.1)
        raise AssertionError(f"timed out after {seconds:.0f} s waiting for {what}")

    def probe(self):
        return self.evaluate("window.pitlane && window.pitlane.probe()")

    def touch(self, kind: str, points):
        """kind: touchStart, touchMove, touchEnd; points in CSS pixels."""
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)])

    def screenshot(self, path: pathlib.Path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        path.write_bytes(base64.b64decode(data))

    def set_offline(self, offline: bool):
        self.call("Network.enable")
        self.call("Network.emulateNetworkConditions", offline=offline, latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)

    def close(self):
        with contextlib.suppress(Exception):
            self.call("Browser.close")
        with contextlib.suppress(Exception):
            self.ws.close()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        if self._own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def kill(self):
        """Ends the browser as a phone's system does: at once, no page hook runs."""
        self.proc.kill()
        self.proc.wait(10)
        with contextlib.suppress(Exception):
            self.ws.close()
        if self._own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def errors(self):
        """Console errors and uncaught exceptions seen so far."""
        return [t for level, t in self.console if level in ("error", "exception")]
