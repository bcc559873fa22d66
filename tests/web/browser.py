"""The page in headless Chromium of its own, on 127.0.0.1, driven over the DevTools protocol:
the site served from a folder by a server in this process, real mouse events, the canvas read
back. For the browser test and the benchmarks. Needs Debian's python3-websocket (/usr/bin/python3)."""

import base64
import functools
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import tempfile
import threading
import time

import websocket

SKIP = 77


def chromium():
    """The browser's path, or None."""
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Site:
    """The folder served on 127.0.0.1 at a port the system picks, quietly."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        self.server.daemon_threads = True
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class Browser:
    """Headless Chromium with a fresh profile, its DevTools on a port it picks itself (read from the
    profile), and one page attached."""

    def __init__(self, scale=1, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="nebulark-chromium-")
        flags = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + self.profile, "--remote-debugging-address=127.0.0.1",
                 "--remote-debugging-port=0", "--force-device-scale-factor=%d" % scale,
                 "--window-size=900,760", "--autoplay-policy=no-user-gesture-required",
                 # Nothing but the page's own server: the store's tab opens, and goes nowhere.
                 "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1", *extra_flags]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        self.process = subprocess.Popen([chromium(), *flags, "about:blank"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while True:
            if self.process.poll() is not None:
                raise RuntimeError("Chromium ended at start (status %d)" % self.process.returncode)
            try:
                with open(port_file) as f:
                    lines = f.read().split("\n")
                if len(lines) >= 2 and lines[1]:
                    break
            except FileNotFoundError:
                pass
            if time.monotonic() > deadline:
                raise RuntimeError("Chromium opened no DevTools port")
            time.sleep(0.05)
        self.socket = websocket.create_connection("ws://127.0.0.1:%s%s" % (lines[0], lines[1]), timeout=60)
        self.next_id = 0
        self.events = []
        self.call("Target.setDiscoverTargets", discover=True)
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.page = self.attach(target)
        self.call("Page.enable", session=self.page)
        self.call("Runtime.enable", session=self.page)

    def attach(self, target):
        return self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]

    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def take_events(self, method):
        """The events of this kind that have come, taken out of the list."""
        taken = [e for e in self.events if e["method"] == method]
        self.events = [e for e in self.events if e["method"] != method]
        return taken

    def wait_for_events(self, method, timeout=20, what=None):
        """Waits until events of this kind have come; returns them, taken out of the list."""
        deadline = time.monotonic() + timeout
        while not (taken := self.take_events(method)):
            if time.monotonic() > deadline:
                raise TimeoutError("waited %d s for %s" % (timeout, what or method))
            self.evaluate("1")  # takes in the events that came
            time.sleep(0.02)
        return taken

    def evaluate(self, expression, session=None):
        result = self.call("Runtime.evaluate", session=session or self.page, expression=expression,
                           awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError("page script failed: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30, what=None):
        """Polls a page expression until it is truthy; returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except RuntimeError:  # the page is between two documents
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError("waited %d s for %s" % (timeout, what or expression))
            time.sleep(0.02)

    def console_line(self, start, timeout=30):
        """The first line the page has logged on its console that begins with `start`, waiting for
        it; None if none comes. The lines looked through are taken out of the events."""
        deadline = time.monotonic() + timeout
        while True:
            self.evaluate("1")  # takes in the events that came
            for event in self.take_events("Runtime.consoleAPICalled"):
                line = " ".join(str(arg.get("value", "")) for arg in event["params"]["args"])
                if line.startswith(start):
                    return line
            if time.monotonic() > deadline:
                return None
            time.sleep(0.02)

    def go(self, url):
        self.call("Page.navigate", session=self.page, url=url)

    def click(self, x, y):
        """A real left click at page coordinates (CSS pixels): press and release."""
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", session=self.page, type=kind, x=x, y=y, button="left",
                      buttons=0 if kind == "mouseReleased" else 1, clickCount=1)

    def shown_pixels(self, left, top, width, height):
        """The RGBA bytes of a part of the canvas (in its pixels) as the page shows it: the window's
        canvas with the patches the page lays over it where they lie on the page."""
        value = self.evaluate("""(() => {
            const c = document.getElementById('canvas'), box = c.getBoundingClientRect(), k = c.width / box.width;
            const shown = document.createElement('canvas');
            shown.width = %d; shown.height = %d;
            const context = shown.getContext('2d');
            context.drawImage(c, -%d, -%d);
            for (const patch of document.querySelectorAll('canvas.patch')) {
                const at = patch.getBoundingClientRect();
                context.drawImage(patch, (at.left - box.left) * k - %d, (at.top - box.top) * k - %d, at.width * k, at.height * k);
            }
            const d = context.getImageData(0, 0, shown.width, shown.height).data;
            let s = ''; const step = 0x8000;
            for (let i = 0; i < d.length; i += step) s += String.fromCharCode.apply(null, d.subarray(i, i + step));
            return btoa(s);
        })()""" % (width, height, left, top, left, top))
        return base64.b64decode(value)

    def canvas(self):
        """The canvas's pixels as the page shows them: (width, height, RGBA bytes)."""
        width, height = self.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
        return width, height, self.shown_pixels(0, 0, width, height)

    def screenshot(self, path):
        self.call("Page.bringToFront", session=self.page)  # a hidden tab's screenshot never comes
        data = self.call("Page.captureScreenshot", session=self.page, format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)
