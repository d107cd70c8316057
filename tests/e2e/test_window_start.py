#!/usr/bin/env python3
"""Starts the game in its own (offscreen) window, as players start it: the splash's pictures are
decoded from before the window opens and the preferences are read while it opens. The window's
first frame must be the frame the headless game draws, for a new player and a returning one, in
the default window and a larger one (whose pictures are of another scale); the map follows.

Usage: test_window_start.py <path of the quillet binary>
"""
import os
import sys
import tempfile

from driver import Game, png_rows


def first_frame(binary, data, shot, window, headless):
    game = Game(binary, data, "--window", window, headless=headless)
    game.ok(cmd="step", frames=1)
    scene, _ = game.tree()
    assert scene == "InitialScene", scene
    game.ok(cmd="screenshot", file=shot)
    if not headless:
        game.step_until(lambda s, o: s == "MapScene", give_up_seconds=12.0)
    game.close()
    return png_rows(shot)


def main():
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        for window in ["450x800", "720x1280"]:
            for player in ["new", "returning"]:
                shot = os.path.join(tmp, f"{window}-{player}")
                drawn = first_frame(binary, os.path.join(tmp, f"window-{window}"), shot + "-window.png", window,
                                    headless=False)
                expected = first_frame(binary, os.path.join(tmp, f"headless-{window}"), shot + "-headless.png", window,
                                       headless=True)
                assert drawn[:2] == expected[:2], f"{window} {player}: {drawn[:2]} against {expected[:2]}"
                differ = sum(a != b for a, b in zip(drawn[2], expected[2]))
                assert differ == 0, f"{window}, {player} player: {differ} rows of the window's first frame differ"
    print("ok")


if __name__ == "__main__":
    main()
