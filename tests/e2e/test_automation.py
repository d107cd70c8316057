#!/usr/bin/env python3
"""Drives the real game binary through its automation driver, in the widget gallery.

Usage: test_automation.py <path of the quillet binary>
"""
import json
import os
import queue
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

TIMEOUT = 60


class Game:
    def __init__(self, binary, data_dir):
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        self.proc = subprocess.Popen(
            [binary, "--headless", "--automation", "--scene", "WidgetGallery", "--data-dir", data_dir],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=self.proc.stderr.read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line)
        self.lines.put(None)

    def send_raw(self, text):
        self.proc.stdin.write(text + "\n")
        self.proc.stdin.flush()
        line = self.lines.get(timeout=TIMEOUT)
        assert line is not None, "the game closed its output"
        return json.loads(line)  # every line on standard output is JSON

    def send(self, **request):
        response = self.send_raw(json.dumps(request))
        assert "ok" in response, response
        return response

    def ok(self, **request):
        response = self.send(**request)
        assert response["ok"] is True, (request, response)
        return response


def objects(game):
    return {o["path"]: o for o in game.ok(cmd="tree")["objects"]}


def png_pixels(path):
    """Width, height and the set of distinct pixels of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    assert depth == 8 and colour in (2, 6), header
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        previous = line
    colours = {row[i:i + 3] for row in rows for i in range(0, stride, step * 7)}
    return width, height, colours


def main():
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        data_dir = os.path.join(tmp, "data")
        game = Game(binary, data_dir)
        step = game.ok(cmd="step", seconds=0.5)
        assert step["frame"] == 30, step
        assert os.path.isdir(data_dir), "the data folder is made at start"

        before = objects(game)
        assert before["Gallery/Panel/ClickCount"]["text"] == "Clicks: 0", before["Gallery/Panel/ClickCount"]
        assert before["Gallery/Panel/Button"]["interactable"] is True
        assert "Button" in before["Gallery/Panel/Button"]["components"]

        game.ok(cmd="click", path="Gallery/Panel/Button")
        game.ok(cmd="step", seconds=0.1)
        assert objects(game)["Gallery/Panel/ClickCount"]["text"] == "Clicks: 1"

        # Typing goes to the focused field; Return ends the edit.
        game.ok(cmd="click", path="Gallery/Panel/InputField")
        game.ok(cmd="step", frames=1)
        game.ok(cmd="text", text="Zoë")
        game.ok(cmd="key", key="Return")
        game.ok(cmd="step", frames=1)
        after = objects(game)
        assert after["Gallery/Panel/InputField"]["value"] == "Zoë", after["Gallery/Panel/InputField"]
        assert after["Gallery/Panel/InputEcho"]["text"] == "Hello, Zoë!"

        # Bad requests are answered and the driver goes on.
        bad = game.send_raw("{this is not json")
        assert bad["ok"] is False and bad["error"], bad
        missing = game.send(cmd="click", path="Gallery/Nowhere")
        assert missing["ok"] is False, missing
        assert game.ok(cmd="kv", key="no_such_key")["exists"] is False

        shot = os.path.join(tmp, "gallery.png")
        answer = game.ok(cmd="screenshot", file=shot)
        assert os.path.getsize(shot) > 20000, os.path.getsize(shot)
        width, height, colours = png_pixels(shot)
        assert (width, height) == (answer["width"], answer["height"]) == (540, 960), (width, height, answer)
        assert len(colours) > 200, f"a nearly blank picture: {len(colours)} colours"

        game.ok(cmd="quit")
        assert game.proc.wait(timeout=TIMEOUT) == 0
    print("automation end-to-end: ok")


if __name__ == "__main__":
    main()
