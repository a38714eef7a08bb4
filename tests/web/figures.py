#!/usr/bin/python3
"""The browser version's figures, printed (nothing is asserted): what the
page downloads, as is and gzipped; page load to the title's first frame;
frames a second of the title and of the stage (its start room, the player
still) at 1280x720 in headless chromium, and of the stage on a phone held
sideways (844x390 at three device pixels to a CSS pixel).

usage: figures.py SITE_FOLDER   (NOCTA_WEB_GL=gl-egl: WebGL on llvmpipe)

The desktop build's side of the comparison, under the same software GL:
  xvfb-run -a -s '-screen 0 1280x720x24' build/nocta --scene Title \
    --seconds 20 --stats --no-vsync
and the same with `--scene Stage1 --input T`, where T holds one line
`0.3 call /Intro _GameStart`.
"""
import gzip
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import smoke  # noqa: E402

START_STAGE = "/tmp/nocta-web-figures.txt"
HOOK = r"""
(() => {
  let module;
  Object.defineProperty(window, 'Module', {configurable: true, get: () => module, set: (m) => {
    module = m;
    (m.preRun = m.preRun || []).push(() => m.FS.writeFile('%s', '0.3 call /Intro _GameStart\n'));
  }});
})();
""" % START_STAGE


def main():
    site = sys.argv[1]
    files = [os.path.join(site, f) for f in sorted(os.listdir(site)) if not f.endswith(".gz")]
    raw = sum(os.path.getsize(f) for f in files)
    # What the server sends: each file's precompressed copy.
    gz = sum(os.path.getsize(f + ".gz") if os.path.exists(f + ".gz")
             else len(gzip.compress(open(f, "rb").read(), 9)) for f in files)
    print(f"download {raw / 2**20:.2f} MiB, gzipped {gz / 2**20:.2f} MiB")
    server = smoke.serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    b = cdp.Browser(smoke.W, smoke.H)
    try:
        print("webgl", b.evaluate("""(() => { const g = document.createElement('canvas')
          .getContext('webgl2'); const e = g.getExtension('WEBGL_debug_renderer_info');
          return g.getParameter(e.UNMASKED_RENDERER_WEBGL); })()"""))
        b.on_new_document(HOOK)
        stage = f"--scene+Stage1+--input+{START_STAGE}"
        for scene, args, (w, h, ratio, phone) in (
                ("title", "--scene+Title", (smoke.W, smoke.H, 1, False)),
                ("stage", stage, (smoke.W, smoke.H, 1, False)),
                ("phone stage", stage, (844, 390, 3, True))):
            b.send("Emulation.setDeviceMetricsOverride", width=w, height=h,
                   deviceScaleFactor=ratio, mobile=phone)
            b.send("Emulation.setTouchEmulationEnabled", enabled=phone, maxTouchPoints=5)
            b.evaluate("window.beforeLoad = true")
            b.send("Page.navigate", url=f"{url}?args={args}")
            first = b.wait_for("!window.beforeLoad && window.noctaFirstFrameMs", 60)
            print(f"{scene}: page load to the first frame {first:.0f} ms")
            time.sleep(5)  # the curtain, the render scale settling
            canvas = b.evaluate("[canvas.width, canvas.height]")
            rate = smoke.fps(b, 10)
            # The scale the automatic mode settled on (read after the count:
            # a snapshot of the game's state stalls a frame).
            scale = smoke.state(b).get("renderScale")
            print(f"{scene}: {rate:.1f} frames a second, canvas {canvas}, render scale {scale}")
    finally:
        b.close()
        server.shutdown()


if __name__ == "__main__":
    main()
