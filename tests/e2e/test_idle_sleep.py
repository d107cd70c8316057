#!/usr/bin/env python3
"""A game left alone on the map sleeps: after 12 s without input everything that moves by itself
(the marker's sway, the play button's bob, shines, pulses) comes to rest, so frames seconds apart
are the same pixel for pixel, and a screenshot changes nothing. Input wakes it at once.

Usage: test_idle_sleep.py <path of the quillet binary>
Screenshots go to $QUILLET_E2E_SHOTS when set (else a temporary folder).
"""
import os
import sys
import tempfile

from driver import Game, png_rows, shots_folder

SLEEP_AFTER = 12.0  # seconds without input (src/platform/engine/Idle.h)


def main():
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        shots = shots_folder(tmp)
        game = Game(binary, os.path.join(tmp, "data"))
        try:
            game.wait_for_scene("MapScene")

            def shot(name):
                path = os.path.join(shots, f"idle_{name}.png")
                game.ok(cmd="screenshot", file=path)
                return png_rows(path)

            # Awake, the map moves by itself.
            awake = shot("awake")
            game.step(0.5)
            assert shot("awake_later") != awake, "awake, something on the map moves"

            # Asleep, once what was under way has ended: still, screenshot after screenshot.
            now = game.step(frames=0)["time"]
            game.step(SLEEP_AFTER + 4.0 - now)
            asleep = shot("asleep")
            assert shot("asleep_again") == asleep, "a screenshot changes what is shown"
            for later in range(3):
                game.step(0.7)
                assert shot(f"asleep_{later}") == asleep, f"asleep, the map still moves ({later})"

            # A pointer move wakes it, and the map moves again.
            game.ok(cmd="pointer", action="move", x=0.5, y=0.5)
            game.step(0.5)
            assert shot("woken") != asleep, "input wakes the map"
        finally:
            game.close()


if __name__ == "__main__":
    main()
