#!/usr/bin/env python3
"""Starts the real game with no configuration address, as a new player: the splash screen, the
map on level 1 with the marker and the price, then the play button starts the level.

Usage: test_startup_map.py <path of the quillet binary>
Screenshots of the splash and the map go to $QUILLET_E2E_SHOTS when set (else a temporary folder).
"""
import os
import subprocess
import sys
import tempfile

from driver import TIMEOUT, Game, png_pixels, shots_folder


def main():
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        shots = shots_folder(tmp)
        game = Game(binary, os.path.join(tmp, "data"))

        # The splash: the first scene of the game, the brand from its first frame, dots while the
        # services start.
        game.ok(cmd="step", frames=1)
        scene, objs = game.tree()
        assert scene == "InitialScene", scene
        assert objs["Splash/FallingAnimIOS/Logo"]["active"] and objs["Splash/FallingAnimIOS/Logo"]["alpha"] == 1.0, \
            "the logo shows from the first frame"
        assert objs["Splash/Black"]["alpha"] == 0.0, "no cover hides the splash's background"
        game.ok(cmd="step", seconds=0.5)
        scene, objs = game.tree()
        assert scene == "InitialScene", scene
        assert objs["Splash/Dot_1"]["active"] and objs["Splash/Black"]["active"], objs.keys()
        splash = os.path.join(shots, "startup_splash.png")
        game.ok(cmd="screenshot", file=splash)
        assert len(png_pixels(splash)[2]) >= 3, "the splash shows its background, logo, caption and dots"
        # libcurl is opened by the first fetch or mail that needs it, not at start. SDL2_ttf is not
        # linked either: the game opens it on a thread of its own as it starts, for the texts.
        with open(f"/proc/{game.proc.pid}/maps") as maps:
            mapped = maps.read()
        assert "libcurl" not in mapped, "libcurl was loaded at start"
        assert "libSDL2_ttf" in mapped, "the splash's texts were drawn without SDL2_ttf"
        needed = subprocess.run(["readelf", "-d", binary], capture_output=True, text=True, check=True).stdout
        assert "libSDL2_ttf" not in needed, "the loader maps SDL2_ttf before main"

        # Services one second after the splash shows, the logo for 3.5 s, then the map.
        waited = game.step_until(lambda s, o: s == "MapScene", give_up_seconds=12.0)
        assert 3.5 <= 0.5 + waited <= 6.0, f"the map came after {0.5 + waited} s"
        assert any("Firebase Initialized" in line for line in game.log), game.log
        assert not any("did not report its initialisation" in line for line in game.log), "the ad service reported"

        game.ok(cmd="step", seconds=1.0)
        scene, objs = game.tree()
        nodes = {path: o for path, o in objs.items() if path.endswith("/Level_1")}
        level_one = [path for path, o in nodes.items() if o["active"] and objs[path + "/Number"]["text"] == "1"]
        assert len(level_one) == 1, nodes.keys()
        marker = level_one[0] + "/CurrentLevelIndicator"
        assert objs[marker]["active"], "the marker sits on level 1"
        assert objs[level_one[0]]["sprite"] == "level_node_current"
        assert objs[level_one[0].replace("Level_1", "Level_2") + "/Lock"]["active"], "level 2 is locked"
        assert objs["MapCanvas/SafeArea/PlayButton/NewLevel/Price/Amount/Text"]["text"] == "50"
        assert objs["MapCanvas/SafeArea/PlayButton/LevelStart"]["active"], "the first levels invite a tap"
        assert objs["MapCanvas/SafeArea/TopBar/CoinsCounter/Amount/Text"]["text"] == "100"
        assert game.ok(cmd="kv", key="coins")["value"] == 100, "a new player starts with 100 coins"
        shot = os.path.join(shots, "startup_map.png")
        game.ok(cmd="screenshot", file=shot)
        assert len(png_pixels(shot)[2]) > 200, "a nearly blank map"

        # The play button pays for the level and opens it.
        game.ok(cmd="click", path="MapCanvas/SafeArea/PlayButton")
        game.ok(cmd="step", frames=2)
        scene, objs = game.tree()
        assert scene == "GamePlayScene", scene
        assert game.ok(cmd="kv", key="coins")["value"] == 50
        game.ok(cmd="step", seconds=2.0)  # the level starts, with its sound
        game.quit()
        assert game.proc.returncode == 0, game.proc.returncode
        # The splash read every sound and font that the map and the level use: none was read later.
        late = [line for line in game.log if "read on demand" in line or "read after start-up" in line]
        assert not late, late

        # Second launch: the map's back key asks, and the answer closes the game by itself.
        game = Game(binary, os.path.join(tmp, "data"))
        game.step_until(lambda s, o: s == "MapScene", give_up_seconds=12.0)
        game.ok(cmd="key", key="Back")
        game.ok(cmd="step", seconds=0.5)
        scene, objs = game.tree()
        quit_button = "MapCanvas/PopupsParent/QuitPopup(Clone)/Panel/Footer/QuitButton"
        assert objs[quit_button]["interactable"], [p for p in objs if "Popup" in p]
        game.ok(cmd="click", path=quit_button)
        assert game.ok(cmd="step", frames=2)["quitting"] is True
        game.proc.stdin.close()
        assert game.proc.wait(timeout=TIMEOUT) == 0, game.proc.returncode
    print("startup and map: ok")


if __name__ == "__main__":
    main()
