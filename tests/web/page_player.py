"""Plays the web page in headless Chromium by real clicks, at device pixel ratios 1 and 2: the
first click starts the game with its start sound, the canvas is the first frame as the built-in
pictures make it (at ratio 3 too, where the page fetches the pictures drawn at 3x), a ship is shot
down with its kill message (its first shot clicked before the sounds the start does not play have
come, and heard once they come), MUTE silences a shot, the store button
opens the store in a new tab while the game goes on, and END GAME plays the end sound through its
pause and leaves the closing line with its Play again button. A pack of pictures cut short on its
way leaves the closing line too, with no start.
Usage: page_player.py SITE_FOLDER NODE PAGE_FRAME_JS STORE_ADDRESS   (exit 77: skipped)"""

import base64
import os
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

SKIP = 77
site_dir, node, page_frame_js, store_address = sys.argv[1:5]
page_frame = [node, page_frame_js]
if not os.path.exists(os.path.join(site_dir, "index.html")):
    print("skipped: no web page at %s (scripts/build-web.sh builds it)" % site_dir)
    sys.exit(SKIP)
try:
    import browser
except ImportError:
    print("skipped: Python's websocket module is missing (package python3-websocket)")
    sys.exit(SKIP)
if not browser.chromium():
    print("skipped: Chromium is missing")
    sys.exit(SKIP)

# The page's time of day is held still, so that it deals the fleets page_frame deals.
NOW_MS = 1700000000000
SETUP = """
Date.now = () => %d;
// Every buffer the page's sound hands the browser: when, and whether it held anything but silence;
// and when the sound's output was started again after it was stopped while quiet.
window.soundBuffers = [];
window.soundResumed = [];
const realResume = AudioContext.prototype.resume;
AudioContext.prototype.resume = function () {
  soundResumed.push(performance.now());
  return realResume.call(this);
};
const realCreate = AudioContext.prototype.createScriptProcessor;
AudioContext.prototype.createScriptProcessor = function (...args) {
  const node = realCreate.apply(this, args);
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, "onaudioprocess");
  Object.defineProperty(node, "onaudioprocess", {
    set(fill) {
      handler.set.call(node, (e) => {
        fill(e);
        const samples = e.outputBuffer.getChannelData(0);
        window.soundBuffers.push([performance.now(), samples.some((s) => s !== 0)]);
      });
    },
  });
  return node;
};
""" % NOW_MS


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_layout():
    out = subprocess.run([*page_frame, "layout", str(NOW_MS * 1000000)], check=True, capture_output=True,
                         text=True).stdout
    controls, cells, ships = {}, {}, {}
    for line in out.splitlines():
        words = line.split()
        if words[0] == "control":
            controls[words[1]] = tuple(map(int, words[2:6]))
        elif words[0] == "cell":
            cells[(int(words[1]), int(words[2]))] = tuple(map(int, words[3:7]))
        elif words[0] == "ship":
            ships.setdefault(int(words[1]), []).append((int(words[2]), int(words[3])))
    return controls, cells, ships


controls, cells, ships = read_layout()
game_left = game_top = None  # the canvas's place on the page


def at(rect):
    """The page coordinates of a control's middle."""
    left, top, width, height = rect
    return game_left + left + width / 2, game_top + top + height / 2


def canvas_region(b, rect, scale):
    return b.shown_pixels(*(value * scale for value in rect))


def yellow_pixels(b, rect, scale):
    d = canvas_region(b, rect, scale)
    return sum(1 for i in range(0, len(d), 4) if d[i] > 200 and d[i + 1] > 200 and d[i + 2] < 80)


def loud_buffers_since(b, since):
    return b.evaluate("soundBuffers.filter(([t, loud]) => loud && t >= %f).length" % since)


def shoot(b, cell, scale, once_clicked=lambda: None):
    """Clicks a target cell and waits for its picture to change."""
    before = canvas_region(b, cells[cell], scale)
    b.click(*at(cells[cell]))
    b.wait_for("true", what="the click")
    once_clicked()
    deadline = time.monotonic() + 10
    while canvas_region(b, cells[cell], scale) == before:
        if time.monotonic() > deadline:
            fail("the shot at %s changed nothing on the canvas" % (cell,))
        time.sleep(0.02)


def check_first_frame(b, scale, work, what):
    """The page shows the first frame (each read-out at any of its frames)."""
    width, height, pixels = b.canvas()
    canvas_file = os.path.join(work, "canvas-%dx.rgba" % scale)
    with open(canvas_file, "wb") as f:
        f.write(struct.pack("<II", width, height) + pixels)
    compared = subprocess.run([*page_frame, "compare", str(NOW_MS * 1000000), canvas_file], capture_output=True,
                              text=True)
    print(compared.stdout.strip())
    if compared.returncode != 0:
        fail("%s at %dx is not the first frame: %s" % (what, scale, compared.stdout + compared.stderr))


def play(scale, site, work, whole_game=True, hold_sounds=False):
    global game_left, game_top
    b = browser.Browser(scale=scale)
    try:
        b.call("Page.addScriptToEvaluateOnNewDocument", session=b.page, source=SETUP)
        if hold_sounds:  # the pack of the sounds the start does not play waits for the test
            b.call("Fetch.enable", session=b.page, patterns=[{"urlPattern": "*sounds.pack"}])
        b.go(site.url)
        b.wait_for("document.getElementById('start').classList.contains('shown') && "
                   "document.getElementById('banner').complete", what="the Click to play page")
        box = b.evaluate("(() => { const r = document.getElementById('game').getBoundingClientRect();"
                         " return [r.left, r.top]; })()")
        game_left, game_top = box
        b.screenshot(os.path.join(work, "start-%dx.png" % scale))

        # The first click starts the game, and its start sound.
        clicked = b.evaluate("performance.now()")
        b.click(game_left + 381, game_top + 400)
        b.wait_for("document.getElementById('canvas').width === %d && "
                   "document.getElementById('canvas').getContext('2d').getImageData(%d, %d, 1, 1).data[2] > 0"
                   % (762 * scale, 400 * scale, 30 * scale), what="the first frame")
        # The page's own presenter and wait run, not SDL's (which would also draw the frame): the
        # program names them on the page's console as it starts.
        seams = b.console_line("presenter ")
        if seams != "presenter canvas, wait page":
            fail("the page runs with %s, not the canvas presenter and the page wait" % (seams or "no named seams"))
        check_first_frame(b, scale, work, "the canvas")
        b.screenshot(os.path.join(work, "game-%dx.png" % scale))
        if not whole_game:
            return
        b.wait_for("soundBuffers.some(([t, loud]) => loud && t >= %f)" % clicked, what="the start sound")
        # The read-outs, which change again and again, come to be shown by patches of their own over
        # the canvas, where they show the same frame.
        b.wait_for("document.querySelectorAll('canvas.patch').length >= 3", timeout=15,
                   what="the read-outs' three patches of their own")
        check_first_frame(b, scale, work, "the page with the read-outs' patches")

        # A ship shot down, section by section: the kill message comes up in yellow.
        ship = min(ships, key=lambda code: len(ships[code]))
        sections = list(ships[ship])
        if hold_sounds:
            # The first shot is clicked before the sounds the start does not play have come, and
            # sounds once they come.
            held = b.wait_for_events("Fetch.requestPaused", timeout=10,
                                     what="the page to ask for the sounds the start does not play")
            b.wait_for("Module.SDL2.audioContext.state === 'suspended'", what="the start sound to end")
            clicked = b.evaluate("performance.now()")
            shoot(b, sections.pop(0), scale, lambda: (
                b.call("Fetch.continueRequest", session=b.page, requestId=held[0]["params"]["requestId"]),
                b.call("Fetch.disable", session=b.page)))
            b.wait_for("soundBuffers.some(([t, loud]) => loud && t >= %f)" % clicked,
                       what="the sound of a shot clicked before the sounds came")
        for cell in sections:
            shoot(b, cell, scale)
        deadline = time.monotonic() + 10
        while yellow_pixels(b, controls["lblMessage"], scale) < 150 * scale * scale:
            if time.monotonic() > deadline:
                fail("no kill message after the ship was shot down")
            time.sleep(0.02)
        b.screenshot(os.path.join(work, "kill-%dx.png" % scale))

        # MUTE: once the last shot's sound has ended and the sound's output has stopped, a shot into
        # open water starts no sound: the output is not started again before the shot is drawn.
        open_water = [cell for cell in sorted(cells) if all(cell not in s for s in ships.values())]
        b.click(*at(controls["cmdMute"]))
        b.wait_for("Module.SDL2.audioContext.state === 'suspended'", what="the sound before MUTE to end")
        muted = b.evaluate("performance.now()")
        shoot(b, open_water[0], scale)
        if b.evaluate("soundResumed.filter((t) => t >= %f).length" % muted) or loud_buffers_since(b, muted):
            fail("a shot played a sound after MUTE")
        b.click(*at(controls["cmdMute"]))  # sound on again, for END GAME's

        # The store button: the store's page in a new tab, and the game goes on.
        b.take_events("Target.targetCreated")
        b.take_events("Target.targetInfoChanged")
        b.click(*at(controls["cmdBuyNow"]))
        deadline = time.monotonic() + 20
        store_tab = None
        while store_tab is None:
            b.evaluate("1")  # takes in the events that came
            for event in b.take_events("Target.targetCreated") + b.take_events("Target.targetInfoChanged"):
                info = event["params"]["targetInfo"]
                if info["type"] == "page" and info["url"] == store_address:
                    store_tab = info["targetId"]
            if time.monotonic() > deadline:
                fail("the store button opened no tab at %s" % store_address)
            time.sleep(0.02)
        b.call("Target.closeTarget", targetId=store_tab)
        b.call("Page.bringToFront", session=b.page)
        shoot(b, open_water[1], scale)

        # END GAME, once the shot's sound is over: the end sound starts at once and plays through
        # the pause without a break (a pause that held the page's one thread would hold its sound
        # too), then the closing line.
        b.wait_for("Module.SDL2.audioContext.state === 'suspended'", what="the shot's sound to end")
        ended = b.evaluate("performance.now()")
        b.click(*at(controls["cmdEndGame"]))
        b.wait_for("document.getElementById('closing').classList.contains('shown')", what="the closing line")
        closed = b.evaluate("performance.now()")
        loud = b.evaluate("soundBuffers.filter(([t, loud]) => loud && t > %f && t < %f).map(([t]) => t)"
                          % (ended, closed))
        if not loud:
            fail("END GAME played no sound")
        first = loud[0] - ended
        longest_break = max((later - earlier for earlier, later in zip(loud, loud[1:])), default=0)
        print("END GAME: %.0f ms to the closing line; the end sound's first buffer after %.0f ms, %d buffers, "
              "the longest break between them %.0f ms" % (closed - ended, first, len(loud), longest_break))
        if first > 150 or longest_break > 150:
            fail("the end sound did not play through END GAME's pause")
        text = b.evaluate("document.getElementById('closing').innerText")
        if "Thanks for playing" not in text or "Play again" not in text:
            fail("the closing cover says %r" % text)
        b.screenshot(os.path.join(work, "closing-%dx.png" % scale))
        b.click(*b.evaluate("(() => { const r = document.getElementById('again').getBoundingClientRect();"
                            " return [r.left + r.width / 2, r.top + r.height / 2]; })()"))
        b.wait_for("document.getElementById('start') && document.getElementById('start').classList.contains('shown')"
                   " && !document.getElementById('closing').classList.contains('shown')",
                   what="the page again after Play again")
    finally:
        b.close()


def broken_pack(site):
    """A pack of pictures cut short on its way (a download that broke off): the page never offers
    its start, and shows the closing line with its Play again button."""
    b = browser.Browser(scale=1)
    try:
        b.call("Fetch.enable", session=b.page, patterns=[{"urlPattern": "*/media.pack"}])
        b.go(site.url)
        held = b.wait_for_events("Fetch.requestPaused", what="the page to ask for its pack of pictures")
        with open(os.path.join(site_dir, "media.pack"), "rb") as f:
            cut = f.read()[:4096]
        b.call("Fetch.fulfillRequest", session=b.page, requestId=held[0]["params"]["requestId"], responseCode=200,
               body=base64.b64encode(cut).decode())
        b.wait_for("document.getElementById('closing').classList.contains('shown')",
                   what="the closing line after a broken pack")
        if b.evaluate("document.getElementById('start').classList.contains('shown')"):
            fail("the page offered its start with a broken pack of pictures")
    finally:
        b.close()


site = browser.Site(site_dir)
work = os.environ.get("NEBULARK_WEB_SHOTS") or tempfile.mkdtemp(prefix="nebulark-page-")
os.makedirs(work, exist_ok=True)  # a folder asked for in NEBULARK_WEB_SHOTS may not be there yet
try:
    for scale, whole_game in ((1, True), (2, True), (3, False)):
        play(scale, site, work, whole_game, hold_sounds=scale == 1)
        print("played at %dx" % scale if whole_game else "the first frame at %dx" % scale)
    broken_pack(site)
    print("a broken pack of pictures ends in the closing line")
finally:
    site.close()
print("screenshots in %s" % work)
