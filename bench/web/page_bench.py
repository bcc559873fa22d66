"""The web page's figures, measured in headless Chromium side by side with the bare SDL2 page built
the same way (bench/web/bare.html), in one run:
  - load to first frame: the page's navigation to its first frame on the canvas, the game's page
    started as soon as it offers its start (its cover clicked from the page's own script), against
    the bare page, which starts when loaded; the median of RUNS loads, the browser's cache off;
  - click to changed pixels: a real click on a target cell to the end of the canvas update that
    answers it, against the bare page's answer to a click (a square filled and shown);
  - idle: the CPU of the page's renderer process while the game idles with its read-outs running,
    in % of a core, against the bare page repainting three squares on the read-outs' timers (the
    renderer of the browser's own interface, which is no page's, beside it): over the first
    IDLE_SECONDS after the clicks, when the browser still compiles, once, the code the ticks run
    most to its faster form, and over IDLE_SECONDS again once SETTLE_SECONDS more have passed; with
    the CPU of the browser's GPU process beside it, which puts the canvases' updates on the screen;
    and the browser's own floor on those timers (bench/web/floor.html): plain JavaScript that does
    nothing on each tick, that puts the read-outs' pictures on one canvas, and that puts each on a
    small canvas of its own over it, as the game's page does;
  - the site's transfer size, each file gzipped (-9), and what a page of each pixel ratio downloads
    of it: every file but the packs of the pictures drawn at other scales.
Usage: [SCALE=2] /usr/bin/python3 bench/web/page_bench.py BUILD_WEB   (BUILD_WEB: build-web; SCALE: the
device pixel ratio, 1 unless given)"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import browser  # noqa: E402

RUNS = 9
IDLE_SECONDS = 20
SETTLE_SECONDS = 20
SCALE = int(os.environ.get("SCALE", "1"))

build = sys.argv[1]
game_site, bare_site = os.path.join(build, "site"), os.path.join(build, "bench", "web", "site")

# When each canvas update ends and each mouse button comes up, on the page's clock.
PROBE = """
window.frames_ = []; window.mouseUps = [];
const realPut = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (...args) {
  realPut.apply(this, args);
  frames_.push(performance.now());
};
addEventListener("mouseup", () => mouseUps.push(performance.now()), true);
// The game's page starts on the first click on its cover: given at once, even where the cover
// shows before the page has finished loading.
new MutationObserver((changes, observer) => {
  const start = document.getElementById("start");
  if (!start || !start.classList.contains("shown")) return;
  observer.disconnect();
  start.click();
}).observe(document, { subtree: true, attributes: true, attributeFilter: ["class"] });
"""


def first_frame_ms(b, url):
    b.go(url)
    return b.wait_for("frames_.length && frames_[0]", timeout=60, what="the first frame")


def click_ms(b, points):
    """For each point, a real click and the time to the end of the first canvas update after it."""
    times = []
    for x, y in points:
        before = b.evaluate("frames_.length")
        b.click(x, y)
        b.wait_for("frames_.length > %d && mouseUps.length" % before, what="the answer to a click")
        times.append(b.evaluate("frames_.find((t) => t >= mouseUps[mouseUps.length - 1]) - "
                                "mouseUps[mouseUps.length - 1]"))
        time.sleep(0.3)  # the computer's reply and its frames are over before the next shot
    return times


def cpu_seconds(b):
    """The CPU time, in seconds, of the pages' renderer processes, of the renderer of the browser's
    own interface (which headless Chromium runs too, and which is no page's), and of the GPU process,
    read from /proc to the nanosecond (the DevTools' figures step by 10 ms)."""
    totals = {"renderer": 0.0, "interface": 0.0, "GPU": 0.0}
    for process in b.call("SystemInfo.getProcessInfo")["processInfo"]:
        kind = process["type"]
        try:
            with open("/proc/%d/cmdline" % process["id"]) as f:
                if kind == "renderer" and "--top-chrome-webui" in f.read():
                    kind = "interface"
            threads = os.listdir("/proc/%d/task" % process["id"])
        except OSError:
            continue  # a process that has ended
        if kind not in totals:
            continue
        for thread in threads:
            try:
                with open("/proc/%d/task/%s/schedstat" % (process["id"], thread)) as f:
                    totals[kind] += int(f.read().split()[0]) / 1e9
            except OSError:
                pass
    return totals["renderer"], totals["interface"], totals["GPU"]


def idle_window(b):
    """The CPU of the page's renderer, of the browser's interface and of the GPU process over
    IDLE_SECONDS, in % of a core."""
    start_cpu, start = cpu_seconds(b), time.monotonic()
    time.sleep(IDLE_SECONDS)
    end_cpu, seconds = cpu_seconds(b), time.monotonic() - start
    return tuple(100 * (end - begin) / seconds for begin, end in zip(start_cpu, end_cpu))


def idle_percent(b):
    """idle_window over the first IDLE_SECONDS, and again SETTLE_SECONDS later."""
    first = idle_window(b)
    time.sleep(SETTLE_SECONDS)
    return first, idle_window(b)


def gzipped(folder):
    sizes = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            sizes[name] = (os.path.getsize(os.path.join(folder, name)), len(gzip.compress(f.read(), 9)))
    return sizes


def main():
    game, bare = browser.Site(game_site), browser.Site(bare_site)
    floor = browser.Site(os.path.dirname(os.path.abspath(__file__)))
    b = browser.Browser(scale=SCALE)
    try:
        b.call("Page.addScriptToEvaluateOnNewDocument", session=b.page, source=PROBE)
        b.call("Network.enable", session=b.page)
        b.call("Network.setCacheDisabled", session=b.page, cacheDisabled=True)

        loads = {"game": [], "bare": []}
        for _ in range(RUNS):
            loads["game"].append(first_frame_ms(b, game.url))
            loads["bare"].append(first_frame_ms(b, bare.url))
        game_load, bare_load = statistics.median(loads["game"]), statistics.median(loads["bare"])
        print("load to first frame: game %.1f ms, bare SDL2 page %.1f ms: %.2fx (goal <= 1.2x)"
              % (game_load, bare_load, game_load / bare_load))

        # Clicks on the game's target cells (the board's left column, top to bottom), and on the bare
        # page's canvas; the canvas's place is read from the page.
        b.take_events("Runtime.consoleAPICalled")
        first_frame_ms(b, game.url)
        print("the page runs with: %s" % (b.console_line("presenter ") or "no named presenter and wait"))
        left, top = b.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                               " return [r.left, r.top]; })()")
        game_clicks = click_ms(b, [(left + 22 + 23, top + 204 + 23 + 45 * row) for row in range(8)])
        idle_game = idle_percent(b)
        first_frame_ms(b, bare.url + "?clicks")
        left, top = b.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                               " return [r.left, r.top]; })()")
        bare_clicks = click_ms(b, [(left + 60 + 50 * i, top + 300) for i in range(8)])
        print("click to changed pixels: game median %.2f ms (worst %.2f), bare SDL2 page median %.2f ms "
              "(worst %.2f) (goal <= 2 ms)" % (statistics.median(game_clicks), max(game_clicks),
                                                statistics.median(bare_clicks), max(bare_clicks)))
        first_frame_ms(b, bare.url + "?ticks")
        idle_bare = idle_percent(b)
        floors = []
        for kind in ("timers", "copies", "patches"):
            b.go(floor.url + "floor.html?" + kind)
            b.wait_for("window.floorStarted", what="the floor page")
            time.sleep(2)  # its load is over
            floors.append(idle_window(b))
        for label, game_cpu, bare_cpu in (("the first %d s" % IDLE_SECONDS, idle_game[0], idle_bare[0]),
                                          ("%d s from %d s on" % (IDLE_SECONDS, IDLE_SECONDS + SETTLE_SECONDS),
                                           idle_game[1], idle_bare[1])):
            print("idle, %s after the clicks, the page's renderer: game %.3f %% of a core, bare SDL2 page on the "
                  "same timers %.3f %% (goal <= 0.2 %%); the browser's interface %.3f %% and %.3f %% (no page's, "
                  "not counted); GPU process: game %.3f %%, bare %.3f %%"
                  % (label, game_cpu[0], bare_cpu[0], game_cpu[1], bare_cpu[1], game_cpu[2], bare_cpu[2]))
        print("idle, the browser's floor on the same timers, the page's renderer: plain JavaScript doing nothing "
              "%.3f %%, putting the read-outs' pictures on the one canvas %.3f %%, each on a small canvas of its "
              "own %.3f %%; GPU process %.3f %%, %.3f %% and %.3f %%"
              % (floors[0][0], floors[1][0], floors[2][0], floors[0][2], floors[1][2], floors[2][2]))
    finally:
        b.close()
        game.close()
        bare.close()
        floor.close()

    sizes = gzipped(game_site)
    print("site: %s; in all %.0f KiB gzipped (%.0f KiB as files)" % (
        ", ".join("%s %.0f KiB (%.0f gzipped)" % (n, s / 1024, g / 1024) for n, (s, g) in sizes.items()),
        sum(g for _, g in sizes.values()) / 1024, sum(s for s, _ in sizes.values()) / 1024))
    for ratio in (1, 2, 3):
        fetched = [n for n in sizes if not (n.startswith("media@") and n != "media@%dx.pack" % ratio)]
        print("downloaded by a page of pixel ratio %d: %.0f KiB gzipped (%s)"
              % (ratio, sum(sizes[n][1] for n in fetched) / 1024, ", ".join(fetched)))


main()
