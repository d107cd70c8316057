"""The game's widgets in the widget gallery: settings sliders store their values, the message
popup opens through the popup manager and the back key closes every open popup."""
import json
import subprocess
import sys
import tempfile


class Game:
    def __init__(self, exe, data_dir):
        self.proc = subprocess.Popen(
            [exe, "--headless", "--automation", "--scene", "WidgetGallery", "--data-dir", data_dir],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, **request):
        self.proc.stdin.write(json.dumps(request) + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if not answer.get("ok"):
            raise AssertionError(f"{request} failed: {answer}")
        return answer

    def objects(self):
        return self.send(cmd="tree")["objects"]

    def close(self):
        try:
            self.send(cmd="quit")
        finally:
            self.proc.wait(timeout=30)


def main():
    with tempfile.TemporaryDirectory() as data:
        game = Game(sys.argv[1], data)
        try:
            game.send(cmd="step", seconds=0.5)
            game.send(cmd="click", path="Gallery/Header/GameWidgetsButton")
            game.send(cmd="step", seconds=0.5)

            # A first run shows both volumes at 0.75; a tap at the middle stores the new value.
            assert game.send(cmd="kv", key="MusicVolume")["exists"] is False
            game.send(cmd="click", path="Gallery/GameWidgets/Settings/Music/Slider")
            game.send(cmd="step", frames=1)
            music = game.send(cmd="kv", key="MusicVolume")
            assert music["exists"] and abs(music["value"] - 0.5) < 0.05, music
            game.send(cmd="click", path="Gallery/GameWidgets/Settings/Brightness/Slider")
            game.send(cmd="step", frames=1)
            brightness = game.send(cmd="kv", key="brightness")
            assert brightness["exists"] and abs(brightness["value"] - 0.5) < 0.05, brightness

            game.send(cmd="click", path="Gallery/GameWidgets/PopupButtons/TwoMessagesButton")
            game.send(cmd="step", seconds=1.0)
            objects = game.objects()
            popups = [o["path"] for o in objects if o["path"].startswith("Gallery/PopupsParent/") and o["path"].count("/") == 2]
            assert popups == ["Gallery/PopupsParent/MessagePopup(Clone)"] * 2, popups
            # Both are open at once, the second in front (drawn after the first).
            titles = [o.get("text") for o in objects if o["path"].endswith("MessagePopup(Clone)/Panel/Header/Title")]
            assert titles == ["First", "Second"], titles

            game.send(cmd="key", key="Escape")
            game.send(cmd="step", seconds=1.0)
            left = [o["path"] for o in game.objects() if o["path"].startswith("Gallery/PopupsParent/")]
            assert left == [], left
        finally:
            game.close()
    print("ok")


if __name__ == "__main__":
    main()
