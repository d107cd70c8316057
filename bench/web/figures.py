#!/usr/bin/env python3
"""The browser build's figures beside the desktop build's, in one run on this machine:
download size (first visit, gzip as a static host sends it), time from the page's load to its
first frame and to the map, idle CPU on the map (awake, and once the game sleeps) and peak memory.

Usage: bench/web/figures.py [--desktop build/quillet] [--web build-web]
The browser is Debian's headless Chromium at a phone's size (390 x 844 CSS pixels, 3 device
pixels to one), software-drawn (--disable-gpu), as the browser test runs it.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import browser  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")
IDLE_SECONDS = 15.0
AWAKE_SECONDS = 4.0
# The game sleeps this long after the last input (src/platform/engine/Idle.h); nobody touches it
# here, so from its first frame on. Asleep is measured from a few seconds later, once the
# animations under way have come to rest.
SLEEP_AFTER = 12.0
ASLEEP_FROM = SLEEP_AFTER + 3.0


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / TICKS


def descendants(root):
    children = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                with open(f"/proc/{name}/stat") as f:
                    ppid = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(ppid, []).append(int(name))
            except OSError:
                pass
    out, todo = [], [root]
    while todo:
        pid = todo.pop()
        out.append(pid)
        todo.extend(children.get(pid, []))
    return out


def peak_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def idle_share(pids_of, seconds):
    before = cpu_seconds(pids_of())
    start = time.monotonic()
    time.sleep(seconds)
    return 100.0 * (cpu_seconds(pids_of()) - before) / (time.monotonic() - start)


def desktop(binary):
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", LANG="en_US.UTF-8")
        env.pop("QUILLET_SETTINGS", None)
        started = time.monotonic()
        proc = subprocess.Popen([binary, "--data-dir", data], stderr=subprocess.PIPE, text=True, env=env)
        first = None
        for line in proc.stderr:
            if first is None and "First frame shown" in line:
                first = time.monotonic() - started
                break
        import threading
        threading.Thread(target=lambda: [None for _ in proc.stderr], daemon=True).start()
        # The map shows about 5 s after the start.
        time.sleep(max(0.0, started + 7.0 - time.monotonic()))
        awake = idle_share(lambda: [proc.pid], AWAKE_SECONDS)
        time.sleep(max(0.0, started + first + ASLEEP_FROM - time.monotonic()))
        idle = idle_share(lambda: [proc.pid], IDLE_SECONDS)
        peak = peak_kib(proc.pid)
        proc.terminate()
        proc.wait()
    return {"first": first, "awake": awake, "idle": idle, "peak": peak / 1024}


def mark(chrome, name, give_up=90.0):
    """Seconds from the page's load to a mark the game put on its performance timeline."""
    at = chrome.wait_for(f"(performance.getEntriesByName('{name}')[0] || {{}}).startTime", give_up, name)
    return at / 1000.0


def web(folder):
    server = browser.Server(folder)
    chrome = browser.Browser()
    try:
        chrome.open_page()
        chrome.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True)
        url = server.url + "quillet.html"
        figures = {}
        for visit in ("first", "again"):
            server.sent = 0
            clicked = time.monotonic()
            chrome.call("Page.navigate", url=url)
            # The first visit reloads once, when its service worker runs; the marks are the
            # reloaded page's, so the reload's wait is added (from the navigation).
            chrome.wait_for("window.crossOriginIsolated === true", 60, "an isolated page")
            to_map = mark(chrome, "quillet-scene-MapScene")
            first = mark(chrome, "quillet-first-frame")
            before_page = (time.monotonic() - clicked) - to_map if visit == "first" else 0.0
            figures[visit] = {"first": first, "map": to_map, "before": max(0.0, before_page)}
            if visit == "first":
                # What the service worker fetched for the offline copy belongs to this visit.
                time.sleep(2.0)
                figures["sent"] = server.sent
        time.sleep(1.0)
        figures["awake"] = idle_share(lambda: descendants(chrome.proc.pid), AWAKE_SECONDS)
        since_first = chrome.evaluate("performance.now()") / 1000.0 - figures["again"]["first"]
        time.sleep(max(0.0, ASLEEP_FROM - since_first))
        figures["idle"] = idle_share(lambda: descendants(chrome.proc.pid), IDLE_SECONDS)
        figures["heap"] = chrome.evaluate("HEAP8.length") / (1 << 20)
        figures["peak"] = max(peak_kib(p) for p in descendants(chrome.proc.pid)) / 1024
        return figures
    finally:
        chrome.close()
        server.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--desktop", default="build/quillet")
    parser.add_argument("--web", default="build-web")
    args = parser.parse_args()
    files = ["quillet.html", "quillet.js", "quillet.wasm", "quillet.worker.js", "quillet.data"]
    raw = sum(os.path.getsize(os.path.join(args.web, f)) for f in files)
    d = desktop(args.desktop)
    w = web(args.web)
    print(f"download, first visit: {w['sent'] / 1e6:.2f} MB sent gzip-compressed ({raw / 1e6:.2f} MB of game files unpacked)")
    print(f"page load to first frame: later visit {w['again']['first']:.2f} s, first visit {w['first']['first']:.2f} s "
          f"after its one reload ({w['first']['before']:.2f} s before it); desktop, process start to first frame "
          f"{d['first']:.2f} s")
    print(f"page load to the map: later visit {w['again']['map']:.2f} s, first visit {w['first']['map']:.2f} s after its reload")
    print(f"idle CPU on the map, asleep ({IDLE_SECONDS:.0f} s from {ASLEEP_FROM:.0f} s after the first frame): "
          f"browser (all its processes) {w['idle']:.1f} % of a core; desktop {d['idle']:.1f} %")
    print(f"idle CPU on the map, awake ({AWAKE_SECONDS:.0f} s just after the map shows): "
          f"browser {w['awake']:.1f} % of a core; desktop {d['awake']:.1f} %")
    print(f"peak memory: browser's largest process {w['peak']:.0f} MiB (wasm heap {w['heap']:.0f} MiB); "
          f"desktop {d['peak']:.0f} MiB")


if __name__ == "__main__":
    main()
