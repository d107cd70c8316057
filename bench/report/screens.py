#!/usr/bin/env python3
"""Takes the same set of screenshots of the game every time, or compares two such sets.

  screens.py shoot <quillet binary> <folder> [--width W ...] [--window] [--size WxH] [--assets DIR]
  screens.py compare <folder A> <folder B> [--diff <folder>]

`shoot` drives the game headless with a fixed seed, a fresh player and a file:// configuration
through the splash, the map, the menu and its statistics, the settings, the gameplay scene, a
guess and the level-complete popup, and saves one PNG per moment and width. `compare` reports,
per picture, how many pixels differ and by how much at most; with --diff it writes a picture of
where they differ (changed pixels white on the darkened picture). --size gives the window (or,
headless, the pictures) that shape, for example 1280x720; the widths then keep it.
"""
import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import driver  # noqa: E402  (the end-to-end tests' driver)
from driver import find  # noqa: E402


class Game(driver.Game):
    """The end-to-end tests' driver with a fixed seed, the log in $SHOTLOG when it is set, and a
    longer wait for scenes (the sanitizer builds start slowly)."""

    def __init__(self, binary, data_dir, config_url, window=False, assets=None, size=None):
        log = open(os.environ["SHOTLOG"], "a") if "SHOTLOG" in os.environ else subprocess.DEVNULL
        super().__init__(binary, data_dir, "--config-url", config_url, "--seed", "7",
                         *(["--assets", assets] if assets else []), *(["--window", size] if size else []),
                         stderr=log, timeout=120, headless=not window)

    def wait_for_scene(self, name):
        return super().wait_for_scene(name, give_up_seconds=60.0)


def shoot(binary, folder, widths, window=False, assets=None, size=None):
    os.makedirs(folder, exist_ok=True)
    popups = "MapCanvas/PopupsParent/"

    def shot(game, name):
        if window:  # the window's own frame, drawn frame by frame as a player sees it
            game.ok(cmd="screenshot", file=os.path.join(folder, f"{name}@window.png"))
            return
        for w in widths:
            game.ok(cmd="screenshot", file=os.path.join(folder, f"{name}@{w}.png"), width=w)

    with tempfile.TemporaryDirectory() as data:
        config = os.path.join(data, "config.json")
        with open(config, "w", encoding="utf-8") as f:
            json.dump({"words_data": json.dumps({"data": [{"languageCode": "en", "words": "apple,crane"}]})}, f)
        game = Game(binary, data, "file://" + config, window, assets, size)
        try:
            game.step(1 / 60)
            shot(game, "splash_first")
            game.step(0.5)
            shot(game, "splash")
            objects = game.wait_for_scene("MapScene")
            game.step(2.0)
            shot(game, "map")
            game.ok(cmd="click", path="MapCanvas/SafeArea/TopBar/MenuButton")
            game.step(0.15)
            shot(game, "menu_opening")
            game.step(1.0)
            shot(game, "menu")
            menu = popups + "MenuPopup(Clone)"
            game.ok(cmd="click", path=menu + "/Panel/Body/List/StatisticsButton")
            game.step(0.5)
            shot(game, "statistics")
            game.ok(cmd="key", key="Escape")
            game.step(1.0)
            game.ok(cmd="key", key="Escape")  # on the map, the back key asks whether to quit
            game.step(1.0)
            shot(game, "quit")
            game.ok(cmd="key", key="Escape")
            game.step(1.0)
            _, objects = game.tree()
            game.ok(cmd="click", path=find(objects, "MapPlayButton"))
            game.wait_for_scene("GamePlayScene")
            game.step(2.0)
            shot(game, "gameplay")
            for word in ("crane", "table", "apple"):
                game.ok(cmd="text", text=word)
                game.step(0.1)
                game.ok(cmd="key", key="Return")
                game.step(2.0)
                if word == "table":
                    shot(game, "gameplay_guesses")
            game.step(3.0)
            shot(game, "level_complete")
        finally:
            game.quit()


# --- pictures --------------------------------------------------------------------------------------

def read_png(path):
    """8-bit RGB or RGBA, not interlaced: what the game writes. Returns width, height, RGBA rows."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(path + ": only 8-bit RGB(A), not interlaced")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line) if channels == 4 else
                    b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3)))
        previous = line
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + r for r in rows)
    chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body +
                                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def compare(a_dir, b_dir, diff_dir):
    names = sorted(n for n in os.listdir(a_dir) if n.endswith(".png"))
    worst = 0
    for name in names:
        b_path = os.path.join(b_dir, name)
        if not os.path.exists(b_path):
            print(f"{name}: missing in {b_dir}")
            worst = max(worst, 256)
            continue
        wa, ha, ra = read_png(os.path.join(a_dir, name))
        wb, hb, rb = read_png(b_path)
        if (wa, ha) != (wb, hb):
            print(f"{name}: {wa}x{ha} against {wb}x{hb}")
            worst = max(worst, 256)
            continue
        changed, most, out = 0, 0, []
        for row_a, row_b in zip(ra, rb):
            line = bytearray(row_a)
            for x in range(0, len(row_a), 4):
                d = max(abs(row_a[x + i] - row_b[x + i]) for i in range(3))
                if d:
                    changed += 1
                    most = max(most, d)
                    line[x:x + 4] = b"\xff\xff\xff\xff"
                else:
                    line[x:x + 3] = bytes(c // 4 for c in row_a[x:x + 3])
            out.append(bytes(line))
        worst = max(worst, most)
        share = 100.0 * changed / (wa * ha)
        print(f"{name}: {changed} pixels differ ({share:.3f} %), by at most {most}")
        if diff_dir and changed:
            os.makedirs(diff_dir, exist_ok=True)
            write_png(os.path.join(diff_dir, name), wa, ha, out)
    return 0 if worst == 0 else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="what", required=True)
    s = sub.add_parser("shoot")
    s.add_argument("binary")
    s.add_argument("folder")
    s.add_argument("--width", type=int, action="append")
    s.add_argument("--window", action="store_true", help="shoot the window (offscreen video driver) instead")
    s.add_argument("--assets", help="the game's asset folder, for a binary away from its build")
    s.add_argument("--size", help="the window's size, WxH (headless: the pictures' shape and default width)")
    c = sub.add_parser("compare")
    c.add_argument("a")
    c.add_argument("b")
    c.add_argument("--diff")
    args = parser.parse_args()
    if args.what == "shoot":
        widths = args.width or [int(args.size.split("x")[0]) if args.size else 540]
        shoot(os.path.abspath(args.binary), os.path.abspath(args.folder), widths, args.window,
              args.assets and os.path.abspath(args.assets), args.size)
        return 0
    return compare(args.a, args.b, args.diff)


if __name__ == "__main__":
    sys.exit(main())
