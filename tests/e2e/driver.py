"""Runs the real game binary headless and talks to its automation driver: one JSON request a line
on standard input, one JSON answer a line on standard output (docs/automation.md). The game's
log (standard error) is kept in `log`.

Shared by the end-to-end tests here and the crash series in tests/crash, with a small reader for
the screenshots.
"""
import json
import os
import queue
import struct
import subprocess
import threading
import time
import zlib

TIMEOUT = 60


def shots_folder(default):
    """Where a test's screenshots go: $QUILLET_E2E_SHOTS when it is set, else `default`; made if
    missing."""
    folder = os.environ.get("QUILLET_E2E_SHOTS") or default
    os.makedirs(folder, exist_ok=True)
    return folder


class Game:
    def __init__(self, binary, data_dir, *args, settings=None, stderr=None, timeout=TIMEOUT, headless=True):
        """Starts `binary` on `data_dir` with the extra command-line `args` (a scene, --config-url,
        --seed ...), offscreen, silent and in English; `headless=False` keeps the game's own window
        and frame timing. QUILLET_SETTINGS names `settings`, or is unset. A file given as `stderr`
        takes the log instead of `log`."""
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", LANG="en_US.UTF-8",
                   LC_ALL="C.UTF-8")
        env.pop("QUILLET_SETTINGS", None)
        if settings is not None:
            env["QUILLET_SETTINGS"] = settings
        self.timeout = timeout
        # A build that makes no assets of its own runs the game with another build's.
        assets = ["--assets", os.environ["QUILLET_E2E_ASSETS"]] if os.environ.get("QUILLET_E2E_ASSETS") else []
        self.proc = subprocess.Popen(
            [binary, *(["--headless"] if headless else []), "--automation", "--data-dir", data_dir, *assets, *args],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=stderr or subprocess.PIPE, env=env,
            text=True, encoding="utf-8")
        self.lines = queue.Queue()
        self.log = []
        threading.Thread(target=self._read, daemon=True).start()
        if stderr is None:
            threading.Thread(target=self._read_log, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line)
        self.lines.put(None)

    def _read_log(self):
        for line in self.proc.stderr:
            self.log.append(line.rstrip("\n"))

    def log_tail(self, lines=30):
        return "\n".join(self.log[-lines:])

    def lost(self, line):
        """The game can no longer be asked: it stopped reading, closed its output (line is None)
        or wrote a line that is not JSON."""
        if line is None:
            raise AssertionError("the game closed its output:\n" + self.log_tail())
        raise AssertionError(f"an answer that is not JSON: {line[:80]!r}")

    def send_raw(self, text):
        """Sends one line as it is; the answer, whatever it says. Every answer line is JSON."""
        try:
            self.proc.stdin.write(text + "\n")
            self.proc.stdin.flush()
        except OSError:
            self.lost(None)
        line = self.lines.get(timeout=self.timeout)  # queue.Empty when the game does not answer
        if line is None:
            self.lost(None)
        try:
            return json.loads(line)
        except ValueError:
            self.lost(line)

    def send(self, **request):
        """The answer to a request, whether it succeeded or not."""
        answer = self.send_raw(json.dumps(request))
        assert "ok" in answer, answer
        return answer

    def ok(self, **request):
        """The answer to a request that must succeed."""
        answer = self.send(**request)
        assert answer["ok"] is True, (request, answer)
        return answer

    def step(self, seconds=None, frames=None):
        return self.ok(cmd="step", seconds=seconds) if frames is None else self.ok(cmd="step", frames=frames)

    def tree(self):
        """The scene's name and its objects by path."""
        answer = self.ok(cmd="tree")
        return answer["scene"], {o["path"]: o for o in answer["objects"]}

    def objects(self):
        """The scene's objects in drawing order (clones share a path)."""
        return self.ok(cmd="tree")["objects"]

    def kv(self, key):
        return self.ok(cmd="kv", key=key)["value"]

    def step_until(self, predicate, step=0.25, give_up_seconds=30.0, what="the state waited for"):
        """Steps `step` seconds at a time until predicate(scene, objects) holds; the game seconds
        that took. The configuration is read on a worker thread, which takes wall-clock time however
        fast the frames are stepped: the splash waits for it, so this gives up in wall-clock time."""
        started = time.monotonic()
        waited = 0.0
        while time.monotonic() - started < give_up_seconds:
            scene, objects = self.tree()
            if predicate(scene, objects):
                return waited
            self.step(step)
            waited += step
            time.sleep(0.02)
        raise AssertionError(f"{what} not reached within {give_up_seconds} s, still in {scene}; the log:\n" +
                             self.log_tail())

    def wait_for_scene(self, name, step=0.25, give_up_seconds=30.0):
        """Steps until the scene `name` runs; its objects."""
        last = {}

        def reached(scene, objects):
            last["objects"] = objects
            return scene == name

        self.step_until(reached, step, give_up_seconds, what=name)
        return last["objects"]

    def quit(self):
        """Asks the game to quit; its exit code."""
        self.ok(cmd="quit")
        return self.proc.wait(timeout=self.timeout)

    def close(self):
        """Quits the game if it still answers, else kills it."""
        try:
            self.ok(cmd="quit")
            self.proc.wait(timeout=10)
        except Exception:
            self.kill()

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()


def find(objects, component):
    """The path of the first active object with `component`."""
    for path, o in objects.items():
        if component in o["components"] and o["active"]:
            return path
    raise AssertionError("no active " + component)


def png_pixels(path, every=5):
    """Width, height and the distinct colours of every `every`th pixel of an 8-bit RGB(A) PNG."""
    width, height, rows, step = png_rows(path)
    colours = set()
    for line in rows:
        colours.update(bytes(line[i:i + 3]) for i in range(0, width * step, step * every))
    return width, height, colours


def png_rows(path):
    """Width, height, the rows of an 8-bit RGB(A) PNG (top first) and the bytes per pixel."""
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
    raw, stride = zlib.decompress(idat), width * step
    previous, at, rows = bytearray(stride), 0, []
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else (up if pb <= pc else corner))) & 0xFF
        rows.append(line)
        previous = line
    return width, height, rows, step
