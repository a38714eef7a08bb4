"""A small client of the browser's DevTools protocol: starts Debian's
chromium headless (software WebGL), opens one page and drives it. Enough
for the browser tests; nothing here knows the game."""
import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import urllib.request
import zlib

import websocket

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
    "--disable-gpu-sandbox", "--use-gl=angle", "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--mute-audio",
    "--autoplay-policy=user-gesture-required", "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
    "--remote-debugging-port=0", "--remote-allow-origins=*",
]


# NOCTA_WEB_GL=gl-egl draws WebGL with the system's OpenGL (Mesa's llvmpipe
# without a GPU), the renderer the desktop build uses, for comparing figures.
if os.environ.get("NOCTA_WEB_GL"):
    CHROMIUM_FLAGS = [f for f in CHROMIUM_FLAGS if not f.startswith("--use-angle=")]
    CHROMIUM_FLAGS.append("--use-angle=" + os.environ["NOCTA_WEB_GL"])


class Browser:
    def __init__(self, width=1280, height=720):
        self.profile = tempfile.mkdtemp(prefix="nocta-chromium-")
        self.proc = subprocess.Popen(
            ["chromium", *CHROMIUM_FLAGS, f"--user-data-dir={self.profile}",
             f"--window-size={width},{height}", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        port = None
        deadline = time.time() + 30
        while time.time() < deadline and port is None:
            line = self.proc.stderr.readline()
            m = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
            if m:
                port = int(m.group(1))
        if port is None:
            self.close()
            raise RuntimeError("chromium did not start")
        # Keep reading its log so it never blocks on a full pipe.
        self._drain = subprocess.Popen(["cat"], stdin=self.proc.stderr, stdout=subprocess.DEVNULL)
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(p for p in pages if p["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        self.next_id = 0
        self.events = []
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Log.enable")

    def close(self):
        try:
            self.proc.kill()
            self.proc.wait(10)
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def send(self, method, **params):
        self.next_id += 1
        my = self.next_id
        self.ws.send(json.dumps({"id": my, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == my:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            if "method" in msg:
                self.events.append(msg)

    def evaluate(self, expression):
        r = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                      awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def wait_for(self, expression, timeout=30, step=0.1):
        """The first true value of `expression`. While the page navigates,
        an evaluation can fail with the old document gone: that counts as
        not yet true."""
        deadline = time.time() + timeout
        last = ""
        while time.time() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError as e:
                value, last = None, f" (last: {e})"
            if value:
                return value
            time.sleep(step)
        raise TimeoutError(f"never true: {expression}{last}")

    def errors(self):
        """The page's console errors and uncaught exceptions so far."""
        self.evaluate("0")  # collects the events that came in meanwhile
        out = []
        for e in self.events:
            p = e.get("params", {})
            if e["method"] == "Runtime.exceptionThrown":
                out.append(p["exceptionDetails"].get("exception", {}).get("description", str(p)))
            elif e["method"] == "Runtime.consoleAPICalled" and p.get("type") == "error":
                out.append(" ".join(str(a.get("value", a.get("description"))) for a in p["args"]))
            elif e["method"] == "Log.entryAdded" and p["entry"]["level"] == "error":
                out.append(p["entry"]["text"])
        return out

    def console(self):
        self.evaluate("0")
        return [" ".join(str(a.get("value", a.get("description"))) for a in e["params"]["args"])
                for e in self.events if e["method"] == "Runtime.consoleAPICalled"]

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: (id, x, y) of every
        finger still down (the protocol wants them all each time)."""
        self.send("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, x, y in points])

    def key(self, key, code, keycode, hold=0.0):
        """A key pressed and, `hold` seconds later, released."""
        self.send("Input.dispatchKeyEvent", type="rawKeyDown", key=key, code=code,
                  windowsVirtualKeyCode=keycode)
        time.sleep(hold)
        self.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=keycode)

    def type_text(self, text):
        """Text as a phone's keyboard commits it: into the focused field,
        with no key events."""
        self.send("Input.insertText", text=text)

    def type_keys(self, text):
        """Text key by key, as a hardware keyboard types it (key down with
        its character, key up)."""
        for ch in text:
            self.send("Input.dispatchKeyEvent", type="keyDown", key=ch, text=ch,
                      unmodifiedText=ch, windowsVirtualKeyCode=ord(ch.upper()))
            self.send("Input.dispatchKeyEvent", type="keyUp", key=ch,
                      windowsVirtualKeyCode=ord(ch.upper()))

    def mouse(self, kind, x, y, button="none"):
        """kind: mousePressed, mouseReleased, mouseMoved."""
        self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                  clickCount=1 if kind != "mouseMoved" else 0)

    def on_new_document(self, source):
        """Runs `source` in every page opened from here on, before its own
        scripts."""
        self.send("Page.addScriptToEvaluateOnNewDocument", source=source)

    def screenshot(self, x, y, width, height):
        """A part of the page as shown: rows of (r, g, b) tuples. At its own
        scale: a scaled capture resizes the page for a moment."""
        r = self.send("Page.captureScreenshot", format="png",
                      clip={"x": x, "y": y, "width": width, "height": height, "scale": 1})
        return decode_png(base64.b64decode(r["data"]))


def decode_png(data):
    """8-bit RGB or RGBA PNG to rows of (r, g, b)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat, width = 8, b"", 0
    while at < len(data):
        n = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour = (int.from_bytes(body[0:4], "big"),
                                            int.from_bytes(body[4:8], "big"), body[8], body[9])
            assert depth == 8 and colour in (2, 6)
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + n
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return rows
