#!/usr/bin/python3
"""The browser version in a real browser: Debian's chromium, headless with
software WebGL, loads the page from a local server and plays the first
minute as a phone would, by touch, then as a desktop would, with a game
controller and the mouse. What headless chromium cannot do itself (a
controller, a phone browser's rule for sound) is played by hooks the test
puts in the page.

usage: smoke.py SITE_FOLDER   (./web --build-only makes build-web/site)

Prints one line a check and 'N passed, N failed' at the end, and the
figures it saw (first frame, frames a second) on the way.
"""
import functools
import http.server
import json
import os
import runpy
import sys
import threading
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

W, H = 1280, 720
# Where the game's buttons are at 1280x720 (the interface's own size): from
# the scenes' layouts, y from the top.
START = (640, 472)
PAUSE = (1210, 50)
OPEN_CHAT = (640, 428)
CHAT = (640, 600)  # inside the chat window
MASTER_LOW = (600, 200)  # near the left end of the master volume slider
RESUME = (820, 540)
HIDE = (140, 194)  # the developer panel's button that hides the player
SETTINGS = "/libsdl/nocta/nocta/settings.json"
# The filter test room's debug window stands at (10, 10): its two switches
# are the first two rows under the title bar, in ImGui's default style.
# Their labels take taps too, clear of the page's full-screen button in the
# corner.
TONE_SWITCH = (90, 46)
WATER_SWITCH = (90, 69)

# The safe's check plays the stage from a timeline: past the opening chat,
# the player hidden from the hunter, then the safe's code panel opened.
SAFE_TIMELINE = "/tmp/nocta-web-safe.txt"
SAFE_ARGS = f"?args=--scene+Stage1+--debug+--input+{SAFE_TIMELINE}"
SAFE_INPUT = (640, 270)  # the code field, from ui/SafePanel's layout
SAFE_FIELD = "/UI/SafePanel/Panel/Input"

# Run in every page before its own scripts: what the browser cannot fake
# from the outside.
PAGE_HOOKS = r"""
(() => {
  // Every Web Audio context the engine makes, to read its state. Headless
  // chromium lets sound start with no gesture whatever its autoplay policy
  // says, so the rule of the strictest phone browsers is played here: a
  // context made before any gesture starts suspended, and only a call made
  // while handling a gesture (a key, a click, a touch's end) resumes it.
  const Native = window.AudioContext;
  window.testAudio = [];
  window.AudioContext = class extends Native {
    constructor(...a) {
      super(...a);
      window.testAudio.push(this);
      if (!navigator.userActivation.hasBeenActive) super.suspend();
    }
    resume() {
      return navigator.userActivation.isActive ? super.resume() : new Promise(() => {});
    }
  };
  // A game controller, as the browser's gamepad support reports it (the
  // DevTools have no gamepad of their own): standard layout, sticks at rest
  // until the test moves them through window.testPad.
  window.testPad = {axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
  const pad = () => ({id: 'test pad', index: 0, connected: true, mapping: 'standard',
                      timestamp: performance.now(), axes: window.testPad.axes.slice(),
                      buttons: window.testPad.buttons.map((b) => ({...b}))});
  navigator.getGamepads = () => [pad()];
  // Downloads the page offers (a screenshot), by name, instead of saving.
  window.testDownloads = [];
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (!this.download) return click.call(this);
    window.testDownloads.push(this.download);
    const name = this.download;
    fetch(this.href).then((r) => r.arrayBuffer()).then((bytes) => {
      window.testDownloaded[name] = new TextDecoder().decode(new Uint8Array(bytes, 0, 8)) +
                                   ' ' + bytes.byteLength;
    });
  };
  window.testDownloaded = {};  // name: the first 8 bytes and the size
  // The safe's timeline, written into the page's file system before the
  // engine starts (used only when the address names it).
  let module;
  Object.defineProperty(window, 'Module', {configurable: true, get: () => module, set: (m) => {
    module = m;
    (m.preRun = m.preRun || []).push(() => m.FS.writeFile('%s',
      '0.3 call /Intro _GameStart\n0.4 call /UI/Debug PlayerTagOnOff\n' +
      '1.0 call /UI/SafePanel SafeBox.DispSafeBoxCanvas\n'));
  }});
})();
""" % SAFE_TIMELINE

# The settings file as the page last stored it in IndexedDB (the data
# folder's store, keyed by path), or null.
STORED_SETTINGS = """() => new Promise((done) => {
  const open = indexedDB.open('/libsdl');
  open.onerror = () => done(null);
  open.onsuccess = () => {
    const db = open.result;
    try {
      const get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('%s');
      get.onsuccess = () => done(get.result ? new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => done(null);
    } catch (e) {
      done(null);
    }
    db.close();
  };
})""" % SETTINGS

# A file put straight into the store, as another tab's save would.
OTHER_TAB_FILE = "/libsdl/nocta/nocta/other-tab.txt"
OTHER_TAB_SAVES = """new Promise((done) => {
  const open = indexedDB.open('/libsdl');
  open.onsuccess = () => {
    const db = open.result;
    const put = db.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA').put(
        {timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode('saved')}, '%s');
    put.onsuccess = put.onerror = () => { db.close(); done(true); };
  };
  open.onerror = () => done(false);
})""" % OTHER_TAB_FILE
STORED_FILE = STORED_SETTINGS.replace("'%s'" % SETTINGS, "'%s'")
RUN_RECORDING = "/libsdl/nocta/nocta/run.noctarec"
STORED_SIZE = STORED_SETTINGS.replace("'%s'" % SETTINGS, "'%s'" % RUN_RECORDING).replace(
    "new TextDecoder().decode(get.result.contents)", "get.result.contents.length")
# Every write of the data folder to browser storage: when it started and
# how long it took to complete (ms).
COUNT_WRITES = """(() => {
  const IDBFS = Module.FS.filesystems.IDBFS, reconcile = IDBFS.reconcile;
  window.testWrites = [];
  IDBFS.reconcile = (src, dst, done) => {
    const t = performance.now();
    reconcile(src, dst, (err) => {
      if (dst.type === 'remote') window.testWrites.push([t, performance.now() - t]);
      done(err);
    });
  };
})()"""

results = []


def check(name, ok, detail=""):
    results.append(ok)
    print(f"{'ok  ' if ok else 'FAIL'} {name}{': ' + detail if detail else ''}", flush=True)
    return ok


def serve(folder):
    """The site, served as `./web` serves it (scripts/web-serve.py)."""
    where = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../scripts/web-serve.py")
    handler = runpy.run_path(where)["Handler"]
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def state(b):
    return json.loads(b.evaluate("Module.ccall('nocta_web_state', 'string', [], [])"))


def find(snapshot, path):
    return next((o for o in snapshot["objects"] if o["path"] == path), None)


def component(obj, kind):
    return next((c for c in obj["components"] if c["type"] == kind), None) if obj else None


def tap(b, xy, finger=1):
    # Held over several frames: software WebGL draws the stage slowly.
    b.touch("touchStart", [(finger, *xy)])
    time.sleep(0.5)
    b.touch("touchEnd", [])


def holds(b, expression, timeout, step=0.1):
    """Whether the page's `expression` comes true within `timeout` seconds."""
    try:
        b.wait_for(expression, timeout, step=step)
        return True
    except TimeoutError:
        return False


def leave_page(b, address=None):
    """Reloads the page, or opens `address`; the next page's own state is
    told apart from the old one's by a mark the old one carries."""
    b.evaluate("window.beforeReload = true")
    if address:
        b.send("Page.navigate", url=address)
    else:
        b.send("Page.reload")


NEW_PAGE_DRAWN = "!window.beforeReload && window.noctaFirstFrameMs"
TURN_SHOWN = "getComputedStyle(document.getElementById('turn')).display !== 'none'"
# Addresses that stop the game before its first frame: each must say why on
# the page, not leave the loading screen up.
BAD_ADDRESSES = ["--scene+NoSuchScene", "--scene", "--seed+abc", "--seed+-1",
                 "--render-scale+7", "--scene+EnemyTest+--seed"]


def until(b, what, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        s = state(b)
        if what(s):
            return s
        time.sleep(0.2)
    return None


def not_blank(rows):
    colours = {p for r in rows for p in r}
    return len(colours), len(colours) > 8


def player(s):
    """The player's body: the object with the player's controller."""
    return next((o for o in s["objects"] if component(o, "PlayerManager")), None)


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a["position"], b["position"])) ** 0.5


def yaw_change(a, b):
    return abs((a["rotation"][1] - b["rotation"][1] + 180) % 360 - 180)


def fps(b, seconds=2.0):
    """The engine's frames a second, from its own frame count."""
    f0, t0 = state(b)["frame"], time.time()
    time.sleep(seconds)
    f1, t1 = state(b)["frame"], time.time()
    return (f1 - f0) / (t1 - t0)


def button_at(s, path):
    """The middle of a live button, in CSS pixels from the top left."""
    btn = next((x for x in s["ui"]["buttons"] if x["path"] == path), None)
    if not btn:
        return None
    x, y, w, h = btn["rect"]
    scale = W / s["ui"]["screen"][0]
    return (scale * (x + w / 2), scale * (s["ui"]["screen"][1] - y - h / 2))


def run_state(s):
    """What a continued run must give back: the scene, where the player
    stands and looks, what it holds and whether it crouches."""
    body, eye = player(s), find(s, "/Player/Camera")
    fields = component(body, "PlayerManager")["fields"]
    return {"scene": s["scene"], "position": body["position"], "tag": body["tag"],
            "look": [eye["rotation"][0], eye["rotation"][1]],
            **{k: fields[k] for k in ("itemID", "gimicID", "crouch")}}


def same_run(a, b):
    near = lambda u, v: all(abs(x - y) < 1e-3 for x, y in zip(u, v))
    return (near(a["position"], b["position"]) and near(a["look"], b["look"]) and
            {k: v for k, v in a.items() if k not in ("position", "look")} ==
            {k: v for k, v in b.items() if k not in ("position", "look")})


def main():
    site = sys.argv[1]
    server = serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    b = cdp.Browser(W, H)
    try:
        b.send("Emulation.setDeviceMetricsOverride", width=W, height=H, deviceScaleFactor=1,
               mobile=True)
        b.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        b.on_new_document(PAGE_HOOKS)
        b.send("Page.navigate", url=url + "?args=--debug")
        first = b.wait_for("window.noctaFirstFrameMs", timeout=60)
        print(f"figure: page load to the title's first frame {first:.0f} ms", flush=True)
        time.sleep(1.5)  # the title's curtain lifts
        audio_before = b.evaluate("window.testAudio.map((c) => c.state)")
        n, ok = not_blank(b.screenshot(W // 2 - 200, H // 2 - 200, 400, 300))
        check("the title is drawn", ok, f"{n} colours")
        s = state(b)
        check("the title scene runs", s["scene"] == "Title", s["scene"])
        # What a phone downloads comes compressed, as ./web serves it.
        ask = urllib.request.Request(url + "nocta.wasm", headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(ask) as r:
            encoding, sent = r.headers.get("Content-Encoding"), len(r.read())
        whole = os.path.getsize(os.path.join(site, "nocta.wasm"))
        check("the engine is served compressed", encoding == "gzip" and sent < whole / 2,
              f"{encoding}, {sent} of {whole} bytes")
        fps_title = fps(b)
        print(f"figure: title {fps_title:.1f} frames a second", flush=True)

        # The title takes taps once its curtain has lifted: tap until then.
        s = None
        for i in range(15):
            tap(b, START)
            if i == 0:
                # Browsers forbid sound before the user's first gesture.
                started = holds(b, "window.testAudio.length && "
                                "window.testAudio.every((c) => c.state === 'running')", 10)
                audio_after = b.evaluate("window.testAudio.map((c) => c.state)")
                check("sound is held until the first tap, and starts with it",
                      audio_before and all(a == "suspended" for a in audio_before) and started,
                      f"before {audio_before}, after {audio_after}")
            s = until(b, lambda s: s["scene"] == "Stage1", 2)
            if s:
                break
        if not check("a tap on the start button reaches the stage", s is not None):
            return
        # The stage opens on a chat: its panel's button, then a tap a
        # message until it closes.
        intro, panel = None, None
        for _ in range(60):
            tap(b, CHAT if panel and not panel["activeInHierarchy"] else OPEN_CHAT)
            s = state(b)
            intro, panel = find(s, "/Intro"), find(s, "/Intro/YesPanel")
            if not intro or not intro["activeInHierarchy"]:
                break
        check("taps read the stage's opening chat through", not intro or not intro["activeInHierarchy"])
        # The hunter walks the house: the developer panel hides the player
        # from it, so that the checks below are not cut short by a capture.
        for _ in range(10):
            tap(b, HIDE)
            if until(b, lambda s: player(s) and player(s)["tag"] != "Player", 2):
                break
        check("the developer panel hides the player", player(state(b))["tag"] != "Player")
        # The hunter walks the house on the navigation mesh: after its first
        # wait it leaves the spawner.
        hunter = lambda s: next((o for o in s["objects"] if component(o, "EnemyMove")), None)
        start = hunter(state(b))
        s = start and until(b, lambda s: hunter(s) and distance(hunter(s), start) > 1, 40)
        check("the hunter walks", s is not None,
              f"from {start and start['position']} to {hunter(s or state(b)) and hunter(s or state(b))['position']}")
        # Walk with the stick (bottom left) and look with a second finger
        # (right half) at the same time; again until the stage's curtain has
        # lifted and the player takes input.
        for _ in range(10):
            s = state(b)
            before, eye0 = player(s), find(s, "/Player/Camera")
            if not before or not eye0:
                time.sleep(1)
                continue
            stick, look = [200, 560], [900, 360]
            b.touch("touchStart", [(1, *stick)])
            b.touch("touchStart", [(1, *stick), (2, *look)])
            for i in range(20):
                stick[1] = max(460, stick[1] - 10)
                look[0] += 8
                b.touch("touchMove", [(1, *stick), (2, *look)])
                time.sleep(0.05)
            time.sleep(1)
            b.touch("touchEnd", [])
            s = state(b)
            after, eye1 = player(s), find(s, "/Player/Camera")
            # Looking turns the camera; the body walks.
            moved, turned = distance(after, before), yaw_change(eye1, eye0)
            if moved > 0.3 and turned > 1:
                break
        check("the stick walks while a second finger looks", moved > 0.3 and turned > 1,
              f"moved {moved:.2f} m, turned {turned:.1f} degrees")
        # A game controller's left stick walks, its right stick looks.
        # Held until both show (or long enough for the slowest machine).
        s = state(b)
        before, eye0 = player(s), find(s, "/Player/Camera")
        b.evaluate("window.testPad.axes = [0, -1, 0.8, 0]")
        s = until(b, lambda s: distance(player(s), before) > 0.3 and
                  yaw_change(find(s, "/Player/Camera"), eye0) > 1, 20) or state(b)
        b.evaluate("window.testPad.axes = [0, 0, 0, 0]")
        moved, turned = distance(player(s), before), yaw_change(find(s, "/Player/Camera"), eye0)
        check("a game controller walks and looks", moved > 0.3 and turned > 1,
              f"moved {moved:.2f} m, turned {turned:.1f} degrees")

        # Desktop mouse look: Tab locks the pointer to the drawing, the mouse
        # then turns the view with no button held, and Tab lets it go.
        b.key("Tab", "Tab", 9, hold=0.3)
        locked = holds(b, "document.pointerLockElement === canvas", 10)
        eye0 = find(state(b), "/Player/Camera")
        turned = 0
        for i in range(80):  # rightwards, until the view has turned
            b.mouse("mouseMoved", 400 + 10 * i, 360)
            time.sleep(0.05)
            if i % 10 == 9:
                turned = yaw_change(find(state(b), "/Player/Camera"), eye0)
                if turned > 1:
                    break
        # The browser can end the lock itself (its Escape key): mouse look
        # ends with it, so the free cursor no longer turns the view, and
        # Tab locks again.
        b.evaluate("document.exitPointerLock()")
        b.wait_for("document.pointerLockElement === null", 10)
        time.sleep(1)  # the game sees the loss at its next frame
        eye1 = find(state(b), "/Player/Camera")
        for i in range(20):
            b.mouse("mouseMoved", 400 + 10 * i, 360)
            time.sleep(0.05)
        time.sleep(0.5)
        free_turn = yaw_change(find(state(b), "/Player/Camera"), eye1)
        b.key("Tab", "Tab", 9, hold=0.3)
        relocked = holds(b, "document.pointerLockElement === canvas", 10)
        b.key("Tab", "Tab", 9, hold=0.3)
        released = holds(b, "document.pointerLockElement === null", 10)
        check("Tab locks the pointer for mouse look; the browser ending the lock ends it; "
              "Tab locks again and lets it go",
              locked and turned > 1 and free_turn < 0.5 and relocked and released,
              f"locked {locked}, turned {turned:.1f} degrees, after the browser's release "
              f"{free_turn:.1f} degrees, locked again {relocked}, released {released}")

        fps_stage = fps(b)
        print(f"figure: stage {fps_stage:.1f} frames a second", flush=True)

        menu = "/Pause/Menu"
        tap(b, PAUSE)
        s = until(b, lambda s: component(find(s, menu), "Canvas")["enabled"], 5)
        check("the pause button opens the pause menu", s is not None)
        tap(b, MASTER_LOW)
        time.sleep(0.3)
        tap(b, RESUME)
        s = until(b, lambda s: not component(find(s, menu), "Canvas")["enabled"], 5)
        check("resume closes the pause menu", s is not None)

        # The tab going to the background and back, as the browser tells it.
        b.evaluate("""(async () => {
          const show = (hidden) => {
            for (const [k, v] of [['hidden', hidden], ['visibilityState', hidden ? 'hidden' : 'visible']])
              Object.defineProperty(document, k, {value: v, configurable: true});
            document.dispatchEvent(new Event('visibilitychange'));
          };
          show(true);
          await new Promise((r) => setTimeout(r, 300));
          show(false);
        })()""")
        s = until(b, lambda s: component(find(s, menu), "Canvas")["enabled"], 5)
        check("a hidden tab brings the pause menu back with it", s is not None)

        tap(b, RESUME)
        until(b, lambda s: not component(find(s, menu), "Canvas")["enabled"], 5)

        # The graphics taken away, as a phone does to a page long in the
        # background, and given back: the game waits in its pause menu and
        # goes on in the same scene, where it was, drawn again.
        before = player(state(b))
        b.evaluate("window.testLose = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');"
                   "window.testLose.loseContext()")
        lost = holds(b, "document.body.classList.contains('context-lost')", 5)
        paused = until(b, lambda s: component(find(s, menu), "Canvas")["enabled"], 5) is not None
        time.sleep(1)
        b.evaluate("window.testLose.restoreContext()")
        back = holds(b, "!document.body.classList.contains('context-lost') && "
                     "!canvas.getContext('webgl2').isContextLost()", 10)
        f0 = state(b)["frame"]
        time.sleep(1.5)
        s = state(b)
        n, drawn = not_blank(b.screenshot(W // 2 - 200, H // 2 - 200, 400, 300))
        failed = b.evaluate("document.getElementById('loading').classList.contains('failed') && "
                            "document.getElementById('status').textContent")
        check("a lost graphics context is waited for paused, and the restored one goes on drawing "
              "the same scene where it was",
              lost and paused and back and not failed and s["scene"] == "Stage1" and
              s["frame"] > f0 and drawn and distance(player(s), before) < 0.05,
              f"lost {lost}, paused {paused}, back {back}, error {failed!r}, scene {s['scene']}, "
              f"frames {s['frame'] - f0}, {n} colours, moved "
              f"{distance(player(s), before):.2f} m")
        tap(b, RESUME)
        until(b, lambda s: not component(find(s, menu), "Canvas")["enabled"], 5)

        # A phone held sideways at three device pixels to a CSS pixel: the
        # canvas is drawn at two, about what a phone can hold. Its camera
        # cut-out on the left and its home indicator below (what CSS's
        # env(safe-area-inset-*) would say; headless chromium has none, so
        # the page's override stands in) keep every button clear of them.
        b.evaluate("window.noctaSafeAreaOverride = {left: 47, top: 0, right: 0, bottom: 21}")
        b.send("Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=3,
               mobile=True)
        holds(b, "canvas.width === 1688", 10)
        size = b.evaluate("[canvas.width, canvas.height]")
        check("a phone's canvas is drawn at a pixel ratio of at most 2", size == [1688, 780],
              str(size))

        def outside_safe_area(s):
            x, y, w, h = s["ui"]["safe"]
            return [btn["path"] for btn in s["ui"]["buttons"]
                    if btn["rect"][0] < x - 0.5 or btn["rect"][1] < y - 0.5 or
                    btn["rect"][0] + btn["rect"][2] > x + w + 0.5 or
                    btn["rect"][1] + btn["rect"][3] > y + h + 0.5]
        s = until(b, lambda s: s["ui"]["safe"][0] > 90, 5) or state(b)
        play_out, play_buttons = outside_safe_area(s), len(s["ui"]["buttons"])
        b.evaluate("Module.ccall('nocta_web_away', null, [], [])")
        s = until(b, lambda s: component(find(s, menu), "Canvas")["enabled"], 5) or state(b)
        menu_out, menu_buttons = outside_safe_area(s), len(s["ui"]["buttons"])
        check("with a notch and a home indicator every button keeps inside the safe area",
              all(abs(a - b) < 0.5 for a, b in zip(s["ui"]["safe"], [94, 42, 1594, 738])) and
              play_buttons > 0 and menu_buttons > 0 and
              not play_out and not menu_out,
              f"safe {s['ui']['safe']}, outside on the play screen {play_out} of {play_buttons}, "
              f"in the pause menu {menu_out} of {menu_buttons}")
        b.evaluate("window.noctaSafeAreaOverride = null")
        # Turned upright: the canvas follows the window within the phone's
        # pixel budget, and the game waits in its pause menu under a screen
        # asking to turn the phone back; sideways again, the game shows.
        b.send("Emulation.setDeviceMetricsOverride", width=H, height=W, deviceScaleFactor=2,
               mobile=True)
        holds(b, f"canvas.height > canvas.width && canvas.width <= {2 * H}", 10)
        size = b.evaluate("[canvas.width, canvas.height]")
        check("turning the phone resizes the drawing, to at most 1.5 million pixels",
              size[1] > size[0] and size[0] * size[1] <= 1.5e6 * 1.01 and size[0] >= 900,
              str(size))
        turn_shown = holds(b, TURN_SHOWN, 5)
        s = until(b, lambda s: component(find(s, menu), "Canvas")["enabled"], 5)
        b.send("Emulation.setDeviceMetricsOverride", width=W, height=H, deviceScaleFactor=1,
               mobile=True)
        turn_gone = holds(b, "!(" + TURN_SHOWN + ")", 5)
        check("an upright phone asks to turn it, with the game paused; sideways it plays",
              turn_shown and s is not None and turn_gone,
              f"turn screen {turn_shown}, paused {s is not None}, gone sideways {turn_gone}")
        tap(b, RESUME)
        until(b, lambda s: not component(find(s, menu), "Canvas")["enabled"], 5)
        # The page writes the data folder back to browser storage once the
        # game has saved it (at the resume above): reload once it is there.
        holds(b, f"({STORED_SETTINGS})().then((t) => t !== null && "
              "JSON.parse(t).masterVolume < 0.5)", 30, step=0.5)

        # While the run plays, its recording reaches browser storage about
        # once a second, one file a write.
        b.evaluate(COUNT_WRITES)
        t0, size0 = state(b)["time"], b.evaluate(f"({STORED_SIZE})()")
        time.sleep(6)
        t1, size1 = state(b)["time"], b.evaluate(f"({STORED_SIZE})()")
        writes = b.evaluate("window.testWrites")
        per_second = len(writes) / (t1 - t0)
        costs = sorted(w[1] for w in writes) or [0]
        print(f"figure: storage writes while playing {per_second:.2f} a second, "
              f"median {costs[len(costs) // 2]:.1f} ms, longest {costs[-1]:.1f} ms; "
              f"the stored recording grows {(size1 - size0) / (t1 - t0) * 60 / 1024:.1f} KiB "
              f"a minute of play ({size1} bytes at {t1:.0f} s)", flush=True)
        check("the run's recording is stored while playing, about once a second",
              bool(size0) and size1 > size0 and 0.5 <= per_second <= 2,
              f"{size0} then {size1} bytes, {per_second:.2f} writes a second")
        # The pause menu's "save the recording" is a download of it; the
        # page's storage keeps no copy.
        tap(b, PAUSE)
        s = until(b, lambda s: component(find(s, menu), "Canvas")["enabled"], 5) or state(b)
        save = button_at(s, "/Pause/Menu/SaveRecording")
        if save:
            tap(b, save)
        offered = holds(b, "Object.keys(window.testDownloaded).length > 0", 10)
        got = b.evaluate("window.testDownloaded")
        name, what = next(iter(got.items()), ("", ""))
        left = b.evaluate(f"Module.FS.readdir('/libsdl/nocta/nocta')")
        check("the pause menu's save of the recording is a download, kept nowhere in the page",
              bool(save) and offered and name.startswith("recording-") and name.endswith(".noctarec") and
              what.startswith("NOCTAREC") and int(what.split()[-1]) > size1 and name not in left,
              f"button {save}, offered {got}, the data folder {left}")
        # Reloaded mid-run, the title offers the run; taken up, it comes
        # back paused where it was, as it was.
        before = run_state(state(b))
        time.sleep(0.5)
        leave_page(b)
        b.wait_for(NEW_PAGE_DRAWN, 60)
        s = until(b, lambda s: button_at(s, "/UI/Title/Continue"), 10) or state(b)
        offer = button_at(s, "/UI/Title/Continue")
        after, paused, held = None, False, 0
        if offer:
            f0 = state(b)["frame"]
            b.evaluate("window.testGaps = []; (function gap(t0) { requestAnimationFrame((t) => {"
                       "window.testGaps.push(t - t0); gap(t); }); })(performance.now())")
            # The title takes taps once its curtain has lifted.
            for _ in range(15):
                tap(b, offer)
                if until(b, lambda s: s["scene"] != "Title", 2):
                    break
            # The run is simulated in slices behind the curtain; it is taken
            # up once the pause menu is over it.
            s = until(b, lambda s: s["scene"] == "Stage1" and s["frame"] > f0 + 10 and
                      component(find(s, menu), "Canvas")["enabled"], 60)
            if s:
                after = run_state(s)
                paused = component(find(s, menu), "Canvas")["enabled"]
            held = max(b.evaluate("window.testGaps") or [0])
            print(f"figure: the page's longest frame while the run was re-simulated "
                  f"{held:.0f} ms", flush=True)
        check("a run reloaded mid-play is offered on the title and continued paused, the same "
              "scene, place, view and items",
              bool(offer and after and paused and same_run(before, after)),
              f"offered {offer}, paused {paused}, before {before}, after {after}")
        tap(b, RESUME)
        until(b, lambda s: not component(find(s, menu), "Canvas")["enabled"], 5)
        # A tab walking when it goes to the background, then killed there (as
        # a phone discards a hidden tab, with no word to the page): the run
        # comes back as it was when the tab was hidden, not a second before.
        b.evaluate("window.testPad.axes = [0, -1, 0, 0]")
        time.sleep(1.5)
        b.evaluate("""for (const [k, v] of [['hidden', true], ['visibilityState', 'hidden']])
                        Object.defineProperty(document, k, {value: v, configurable: true});
                      document.dispatchEvent(new Event('visibilitychange'))""")
        time.sleep(1)
        before = run_state(state(b))
        holds(b, f"({STORED_SIZE})().then((n) => n > {size1})", 5)
        b.next_id += 1
        b.ws.send(json.dumps({"id": b.next_id, "method": "Page.crash", "params": {}}))
        time.sleep(1)
        b.send("Page.navigate", url=url)
        b.wait_for(NEW_PAGE_DRAWN, 60)
        s = until(b, lambda s: button_at(s, "/UI/Title/Continue"), 10) or state(b)
        offer, after = button_at(s, "/UI/Title/Continue"), None
        for _ in range(15 if offer else 0):
            tap(b, offer)
            if until(b, lambda s: s["scene"] != "Title", 2):
                break
        s = until(b, lambda s: s["scene"] == "Stage1" and player(s), 60)
        if s:
            s = until(b, lambda s: component(find(s, menu), "Canvas")["enabled"], 10) or s
            after = run_state(s)
        check("a tab killed in the background keeps its run up to when it was hidden",
              bool(offer and after and same_run(before, after)),
              f"offered {offer}, hidden at {before}, continued at {after}")
        tap(b, RESUME)
        until(b, lambda s: not component(find(s, menu), "Canvas")["enabled"], 5)
        saved = b.evaluate(f"new TextDecoder().decode(Module.FS.readFile('{SETTINGS}'))")
        volume = json.loads(saved).get("masterVolume")
        check("the changed volume is kept over a reload", volume is not None and volume < 0.5,
              f"masterVolume {volume}")
        # Another tab saves a file: this one, which changed nothing since,
        # leaves it in the browser's storage rather than writing its own
        # older copy of the folder over it.
        b.evaluate(OTHER_TAB_SAVES)
        time.sleep(3)
        kept = b.evaluate(f"({STORED_FILE % OTHER_TAB_FILE})()")
        check("a file another tab saved is not undone by this one", kept == "saved",
              f"the other tab's file now {kept!r}")
        # A screenshot goes to the player as a download; only its name stays
        # in the page's storage, to keep the numbering going.
        b.key("F12", "F12", 123, hold=0.3)
        offered = holds(b, "window.testDownloads.length > 0", 10)
        shots = b.evaluate("""window.testDownloads.map((name) => {
          const path = '/libsdl/nocta/nocta/' + name;
          return [name, Module.FS.analyzePath(path).exists ? Module.FS.stat(path).size : -1];
        })""")
        check("a screenshot is downloaded and leaves only its name in storage",
              offered and len(shots) == 1 and shots[0][0].startswith("screenshot_") and
              shots[0][1] == 0, f"offered {shots}")
        # An address is anyone's to send: it cannot name a file for the game
        # to write, here a screenshot over the settings.
        leave_page(b, url + f"?args=--screenshot-at+0.2:{SETTINGS}+--scene+Title")
        b.wait_for(NEW_PAGE_DRAWN, 60)
        until(b, lambda s: s["time"] > 2, 20)
        saved = b.evaluate(f"new TextDecoder().decode(Module.FS.readFile('{SETTINGS}'))")
        try:
            volume = json.loads(saved).get("masterVolume")
        except ValueError:
            volume = None
        check("an address cannot name a file to write", volume is not None and volume < 0.5,
              f"the settings after a screenshot asked over them: {saved[:40]!r}")
        # The safe's code with the phone's keyboard: tapping the field gives
        # the page's hidden field the focus (only that opens the keyboard),
        # and the digits typed there reach the game's field once each,
        # whether the keyboard commits text or sends keys.
        leave_page(b, url + SAFE_ARGS)
        b.wait_for(NEW_PAGE_DRAWN, 60)
        s = until(b, lambda s: component(find(s, "/UI/SafePanel"), "Canvas")["enabled"], 30)
        focused = False
        for _ in range(10):
            if not s:
                break
            tap(b, SAFE_INPUT)
            focused = holds(b, "document.activeElement.id === 'text-input'", 3)
            if focused:
                break
        typed = None
        if focused:
            b.type_text("12")
            b.type_keys("3")
            s = until(b, lambda s: len(component(find(s, SAFE_FIELD), "InputField")["fields"]["text"]) >= 3, 5)
            typed = component(find(s or state(b), SAFE_FIELD), "InputField")["fields"]["text"]
        check("the safe's field takes the phone keyboard's digits", focused and typed == "123",
              f"hidden field focused {focused}, the game's field {typed!r}")

        # The filter test room's debug window (drawn by ImGui over WebGL 2):
        # a tap on its first switch turns the tone filter off, a mouse click
        # on its second the watercolour filter.
        leave_page(b, url + "?args=--scene+FilterTest")
        b.wait_for(NEW_PAGE_DRAWN, 60)
        filters = lambda s: [component(find(s, "/Player/Camera"), k)["enabled"]
                             for k in ("ToneFilter", "WaterColorFilter")]
        before = filters(until(b, lambda s: s["scene"] == "FilterTest", 30) or state(b))
        tap(b, TONE_SWITCH)
        after_tap = filters(until(b, lambda s: not filters(s)[0], 5) or state(b))
        b.mouse("mousePressed", *WATER_SWITCH, button="left")
        time.sleep(0.3)
        b.mouse("mouseReleased", *WATER_SWITCH, button="left")
        after_click = filters(until(b, lambda s: not filters(s)[1], 5) or state(b))
        check("the debug window's switches answer a tap and a click",
              before == [True, True] and after_tap == [False, True] and after_click == [False, False],
              f"tone and watercolour on: before {before}, after the tap {after_tap}, "
              f"after the click {after_click}")

        # Full screen by its button; the button itself goes in full screen.
        b.mouse("mousePressed", 28, 28, "left")
        b.mouse("mouseReleased", 28, 28, "left")
        went = holds(b, "document.fullscreenElement !== null", 5)
        shown = b.evaluate("getComputedStyle(document.getElementById('fullscreen')).display")
        b.evaluate("document.exitFullscreen && document.fullscreenElement && "
                   "document.exitFullscreen()")
        holds(b, "document.fullscreenElement === null", 5)
        check("the full-screen button goes full screen and hides there",
              went and shown == "none", f"full screen {went}, button {shown}")

        # The service worker keeps this build's files, all of them, in one
        # cache of its own (so offline play never mixes two builds).
        kept = b.evaluate("""navigator.serviceWorker.ready.then(() => caches.keys()).then(
          async (names) => {
            const ours = names.filter((n) => n.startsWith('nocta-'));
            if (ours.length !== 1) return names;
            return (await (await caches.open(ours[0])).keys()).length;
          })""")
        check("the service worker keeps the whole build in one cache", kept == 8,
              f"cached {kept}")
        # Offline: the page opens again from what its service worker kept.
        b.send("Network.enable")
        b.send("Network.emulateNetworkConditions", offline=True, latency=0,
               downloadThroughput=-1, uploadThroughput=-1)
        leave_page(b)
        offline = holds(b, NEW_PAGE_DRAWN, 30)
        check("the page opens again offline", offline)
        # A game that stops before its first frame says why on the page,
        # instead of leaving the loading screen up for ever.
        said = {}
        for args in BAD_ADDRESSES:
            leave_page(b, url + "?args=" + args)
            holds(b, "!window.beforeReload && "
                  "document.getElementById('loading').classList.contains('failed')", 3)
            said[args] = b.evaluate(
                "!window.beforeReload && "
                "document.getElementById('loading').classList.contains('failed') && "
                "document.getElementById('status').textContent")
        check("a game stopped by a bad address says why on the page within 3 s",
              all(said.values()) and "NoSuchScene" in said["--scene+NoSuchScene"],
              "; ".join(f"{a}: {m}" for a, m in said.items()))
        hidden = b.evaluate("getComputedStyle(document.getElementById('fullscreen')).display")
        check("the full-screen button is not over the error screen", hidden == "none", hidden)
        # The offline reload's own failed fetches are not the page's errors.
        errors = [e for e in b.errors() if "ERR_INTERNET_DISCONNECTED" not in e]
        check("no error on the page's console", not errors, "; ".join(errors)[:500])
    finally:
        b.close()
        server.shutdown()
        passed = sum(results)
        print(f"{passed} passed, {len(results) - passed} failed")
    sys.exit(0 if all(results) and results else 1)


if __name__ == "__main__":
    main()
