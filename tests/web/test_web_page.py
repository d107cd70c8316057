#!/usr/bin/env python3
"""The browser build in headless Chromium, at a phone's size (390 x 844 CSS pixels, 3 device
pixels to one): served on 127.0.0.1 by a plain static server, it plays level 1 to its end
through the page's automation driver (window.quillet.request), keeps the record and the coins
in IndexedDB across a reload, wakes at once from its sleep on the map, writes feedback as a mailto: link, and opens again with the
server gone (offline, from the service worker's cache). Screenshots of the map and of the level go to $QUILLET_E2E_SHOTS when set.

Usage: test_web_page.py <build-web folder>
Skips (exit code 77) when the folder holds no quillet.html or there is no Chromium: the browser
build is made by scripts/web, not by this test.
"""
import base64
import json
import os
import sqlite3
import sys
import tempfile
import time

import browser

SKIP = 77
GRAY, YELLOW, GREEN = 1, 2, 3
BOARD = "Canvas/SafeArea/Board"


class Page:
    def __init__(self, chrome):
        self.chrome = chrome

    def send(self, **request):
        line = self.chrome.evaluate("window.quillet.request(%s)" % json.dumps(json.dumps(request)))
        return json.loads(line)

    def ok(self, **request):
        answer = self.send(**request)
        assert answer.get("ok") is True, (request, answer, self.chrome.console_tail())
        return answer

    def step(self, seconds):
        return self.ok(cmd="step", seconds=seconds)

    def tree(self):
        answer = self.ok(cmd="tree")
        return answer["scene"], {o["path"]: o for o in answer["objects"]}

    def kv(self, key):
        return self.ok(cmd="kv", key=key)["value"]

    def wait_for_scene(self, name, give_up_seconds=60.0):
        """Steps half a second at a time until `name` runs; the configuration is fetched on a
        worker thread, so this gives up in wall-clock time."""
        deadline = time.monotonic() + give_up_seconds
        while time.monotonic() < deadline:
            scene, objects = self.tree()
            if scene == name:
                return objects
            self.step(0.5)
            time.sleep(0.05)
        raise AssertionError(f"{name} not reached, still in {scene}:\n" + self.chrome.console_tail())

    def guess(self, word):
        self.ok(cmd="text", text=word)
        self.step(0.1)
        self.ok(cmd="key", key="Return")
        self.step(2.0)

    def file(self, path):
        data = self.chrome.evaluate(
            "(function(){var b=window.quillet.readFile(%s);var s='';"
            "for(var i=0;i<b.length;i+=32768)s+=String.fromCharCode.apply(null,b.subarray(i,i+32768));"
            "return btoa(s);})()" % json.dumps(path))
        return base64.b64decode(data)


def open_game(chrome, url):
    chrome.call("Page.navigate", url=url)
    # The first visit reloads once, when the service worker that isolates the page is running.
    chrome.wait_for("window.crossOriginIsolated === true && window.Module && Module.calledRun === true",
                    90, "the game's start")
    page = Page(chrome)
    chrome.wait_for("JSON.parse(window.quillet.request('{\"cmd\":\"step\",\"frames\":1}')).ok === true",
                    30, "the driver")
    return page


def row(objects, r):
    states = [objects[f"{BOARD}/{r}_{c}"].get("state") for c in range(5)]
    letters = "".join(objects[f"{BOARD}/{r}_{c}/Face/Layer3"].get("text", "") for c in range(5))
    return letters, states


def records(page, tmp):
    """The records, read from copies of the page's database files (with its write-ahead log)."""
    path = os.path.join(tmp, "records.db")
    names = page.chrome.evaluate("FS.readdir('/data')")
    for name in ("records.db", "records.db-wal"):
        if os.path.exists(os.path.join(tmp, name)):
            os.remove(os.path.join(tmp, name))
        if name in names:
            with open(os.path.join(tmp, name), "wb") as f:
                f.write(page.file("/data/" + name))
    with sqlite3.connect(path) as db:
        return db.execute("SELECT levelNumber, guessesToComplete, word, languageCode FROM LevelCompleteData "
                          "ORDER BY levelNumber").fetchall()


def find(objects, component):
    for path, o in objects.items():
        if component in o["components"] and o["active"]:
            return path
    raise AssertionError("no active " + component)


def play_level_one(page, chrome, shots):
    objects = page.wait_for_scene("MapScene")
    page.step(4.0)
    _, objects = page.tree()
    assert page.kv("coins") == 100, "a new player starts with 100 coins"
    chrome.screenshot(os.path.join(shots, "web_map.png"))

    page.ok(cmd="click", path=find(objects, "MapPlayButton"))
    page.step(0.5)
    page.wait_for_scene("GamePlayScene")
    page.step(2.0)
    assert page.kv("coins") == 50

    page.guess("crane")
    _, objects = page.tree()
    assert row(objects, 0) == ("CRANE", [GRAY, GRAY, YELLOW, GRAY, GREEN]), row(objects, 0)
    chrome.screenshot(os.path.join(shots, "web_level.png"))
    page.guess("table")
    page.guess("apple")
    page.step(3.0)
    _, objects = page.tree()
    assert row(objects, 2) == ("APPLE", [GREEN] * 5), row(objects, 2)
    assert find(objects, "LevelCompletePopup")
    assert page.kv("coins") == 130, page.kv("coins")  # 50 for the level, 10 per guess left over


def send_feedback(page, chrome):
    """The feedback popup's send button opens the player's mail app: a mailto: link, followed as a
    tapped link is (caught here before the browser hands it on)."""
    chrome.evaluate("window.mailLinks = []; HTMLAnchorElement.prototype.click = function () {"
                    " window.mailLinks.push(this.href); }; true")
    page.ok(cmd="click", path="MapCanvas/SafeArea/TopBar/MenuButton")
    page.step(1.0)
    _, objects = page.tree()
    page.ok(cmd="click", path=next(p for p, o in objects.items() if p.endswith("/FeedbackButton") and o["active"]))
    page.step(1.0)
    _, objects = page.tree()
    page.ok(cmd="click", path=find(objects, "InputField"))
    page.step(0.2)
    page.ok(cmd="text", text="Hi & bye")
    page.step(0.2)
    page.ok(cmd="click", path=find(objects, "FeedbackEmailButton"))
    page.step(0.5)
    links = chrome.evaluate("window.mailLinks")
    assert len(links) == 1, links
    assert links[0].startswith("mailto:help@quillet.test?subject=Quillet%20Feedback&body=Message%3AHi%20%26%20bye"
                               "%0D%0A%0D%0AVersion%3A"), links[0]


def popups(objects):
    return sorted({p.split("/")[2] for p, o in objects.items()
                   if p.startswith("MapCanvas/PopupsParent/") and p.count("/") >= 2 and o["active"]})


def back_gesture_closes_the_menu(page, chrome):
    """The browser's back (history.back(), as the gesture does) is the game's back key. The page
    adds its history entry at the player's first touch: a real click, on the bar above the game."""
    for kind in ("mousePressed", "mouseReleased"):
        chrome.call("Input.dispatchMouseEvent", type=kind, x=195, y=10, button="left", clickCount=1)
    chrome.wait_for("history.state && history.state.quillet === true", 10, "the page's history entry")
    page.ok(cmd="click", path="MapCanvas/SafeArea/TopBar/MenuButton")
    page.step(1.0)
    assert popups(page.tree()[1]) == ["MenuPopup(Clone)"], popups(page.tree()[1])
    chrome.evaluate("history.back(); true")
    chrome.wait_for("history.state && history.state.quillet === true", 10, "the entry put back")
    page.step(1.0)
    assert popups(page.tree()[1]) == [], "the back gesture closes the menu"


def sleeping_map_wakes_at_once(page, chrome):
    """A sleeping game at rest leaves requestAnimationFrame for a slow timer; input wakes it at once
    back to display frames: a driver request that counts as input, and the page's own input."""
    resting = "Browser.mainLoop.method === 'timeout'"  # the page's loop on its timer
    for wake in ("request", "pointer"):
        page.step(15.0)  # asleep, with the ambient animations at rest
        chrome.wait_for(resting, 10, "the sleeping map's loop at rest")
        if wake == "request":
            method = chrome.evaluate("JSON.parse(window.quillet.request('{\"cmd\":\"key\",\"key\":\"A\"}')).ok"
                                     " && Browser.mainLoop.method")
        else:
            chrome.call("Input.dispatchMouseEvent", type="mouseMoved", x=195, y=400)
            method = chrome.evaluate("Browser.mainLoop.method")
        assert method == "rAF", f"{wake}: the loop wakes at once, not on its timer ({method})"
        assert not chrome.evaluate(resting)


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    if not os.path.isfile(os.path.join(folder, "quillet.html")):
        print(f"skipped: no browser build in {folder} (scripts/web makes it)")
        return SKIP
    if not browser.find_chromium():
        print("skipped: no chromium")
        return SKIP
    level_words = {"words_data": json.dumps({"data": [{"languageCode": "en", "words": "apple,crane"}]}),
                   "rate_popup_data": json.dumps({"supportEmails": ["help@quillet.test"]})}
    server = browser.Server(folder)
    # settings.json beside the page names the configuration, which gives the level words.
    server.extra["/settings.json"] = json.dumps({"remote_config_url": server.url + "level-config.json"}).encode()
    server.extra["/level-config.json"] = json.dumps(level_words).encode()
    chrome = browser.Browser()
    with tempfile.TemporaryDirectory() as tmp:
        shots = os.environ.get("QUILLET_E2E_SHOTS") or tmp
        os.makedirs(shots, exist_ok=True)
        try:
            chrome.open_page()
            chrome.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True)
            url = server.url + "quillet.html?automation"
            page = open_game(chrome, url)
            size = chrome.evaluate("[Module.canvas.width, Module.canvas.height, window.scrollY, "
                                   "document.documentElement.scrollHeight]")
            assert size == [1170, 2532, 0, 844], f"canvas at CSS pixels x 3, page without scrolling: {size}"

            play_level_one(page, chrome, shots)
            assert records(page, tmp) == [(1, 3, "apple", "en")], records(page, tmp)
            # Every picture and sound of the page's smaller assets was read.
            errors = [line for line in chrome.console_lines()
                      if line.startswith("exception") or any(w in line for w in ("Missing sprite", "Missing sound", "Cannot open"))]
            assert not errors, "the page reported errors:\n" + "\n".join(errors)
            # The record and the coins reach IndexedDB: the page copies the data folder after durable
            # writes, batched, a moment later.
            chrome.wait_for("window.quillet.saved()", 30, "the data folder's copy in IndexedDB")

            page = open_game(chrome, url)
            assert page.kv("coins") == 130, "the coins after a reload"
            assert records(page, tmp) == [(1, 3, "apple", "en")], "the record after a reload"
            page.wait_for_scene("MapScene")
            page.step(3.0)
            sleeping_map_wakes_at_once(page, chrome)
            back_gesture_closes_the_menu(page, chrome)
            send_feedback(page, chrome)

            # Offline: the server is gone, the service worker's cache serves the game.
            server.close()
            server = None
            page = open_game(chrome, url)
            assert page.kv("coins") == 130
            page.wait_for_scene("MapScene")
        finally:
            chrome.close()
            if server:
                server.close()
    print(f"browser build: level 1 won, kept across a reload, playable offline; {shots}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
