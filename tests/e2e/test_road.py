#!/usr/bin/env python3
"""The road of one level as a player walks it, in the real game through the automation driver.

First, with no configuration address and a fresh data folder: the splash, the map on level 1,
the play button (tapped five times in one frame: paid once), the level with its built-in word,
read from the stored level word; one guess, then the game is closed and opened again and the
level resumes for free with its row; the word wins it, the level-complete popup gives its reward
and bonus, and its continue button goes back to the map, where level 1 shows three stars and the
marker has moved on to level 2.

Then the same road in each language, switched with the language list in the menu over the map,
with level words from a file:// configuration that need the keyboard's own letters (Ñ, ẞ, Ä) or
are typed without their accents.

No text shows a term's key and nothing is logged about a missing term.
Screenshots go to $QUILLET_E2E_SHOTS when it is set (else a temporary folder).

Usage: test_road.py <path of the quillet binary>
"""
import json
import os
import re
import sys
import tempfile

import driver

BOARD = "Canvas/SafeArea/Board"
MAP_PLAY = "MapCanvas/SafeArea/PlayButton"
MAP_POPUPS = "MapCanvas/PopupsParent/"
LEVEL_POPUPS = "Canvas/Popups/"
SECTION = "MapCanvas/Map/Viewport/Content/Section_1(Clone)/"
GRAY, YELLOW, GREEN = 1, 2, 3

# Per language: a first guess, the level word, and what the player types for it.
LANGUAGES = {
    "en": ("crane", "apple", "apple"),
    "it": ("forza", "città", "citta"),
    "pt": ("torpe", "força", "forca"),
    "es": ("mover", "señal", "señal"),
    "fr": ("choix", "grâce", "grace"),
    "de": ("zweck", "gefäß", "gefäß"),
}
# What a term's key looks like when it shows instead of its text.
TERM_KEY = re.compile(r"^[A-Za-z]+(/[A-Za-z0-9_]+)?_[A-Za-z0-9_]+$|^Tutorial/")


class Game(driver.Game):
    def __init__(self, binary, data_dir, config_url=None, *extra):
        args = ["--seed", "7"]
        if config_url:
            args += ["--config-url", config_url]
        super().__init__(binary, data_dir, *args, *extra)

    def guess(self, typed, wait=2.5):
        self.ok(cmd="text", text=typed)
        self.step(0.2)
        # Enter four times in one frame submits the row once.
        for _ in range(4):
            self.ok(cmd="key", key="Return")
        self.step(wait)

    def quit(self):
        assert super().quit() == 0, self.proc.returncode


class Shots:
    def __init__(self, folder):
        self.folder = folder

    def take(self, game, name):
        game.ok(cmd="screenshot", file=os.path.join(self.folder, name + ".png"))


def row(objects, r):
    letters = "".join(objects[f"{BOARD}/{r}_{c}/Face/Layer3"].get("text", "") for c in range(5))
    return letters, [objects[f"{BOARD}/{r}_{c}"].get("state") for c in range(5)]


def popup(objects, root, name):
    found = [p for p, o in objects.items() if p.startswith(root + name) and p.count("/") == root.count("/")]
    assert found and objects[found[0]]["active"], f"no {name} under {root}"
    return found[0]


def shown_texts(objects):
    return [o["text"] for o in objects.values() if o["active"] and o.get("text")]


def assert_no_term_keys(game, objects):
    keys = [t for t in shown_texts(objects) if TERM_KEY.search(t)]
    assert not keys, f"terms shown by their keys: {keys}"
    missing = [line for line in game.log if "Localisation:" in line]
    assert not missing, missing


def map_at_level(objects, level):
    """The map shows level-1 levels done and the marker on `level`."""
    node = SECTION + f"Level_{level}"
    assert objects[node + "/CurrentLevelIndicator"]["active"], f"the marker is not on level {level}"
    assert objects[node]["sprite"] == "level_node_current", objects[node]["sprite"]
    assert not objects.get(node + "/Lock", {"active": False})["active"], f"level {level} is locked"


def start_level(game, price, coins_before, taps=1):
    """Taps the map's play button `taps` times in one frame; the level opens and is paid once."""
    objects = game.wait_for_scene("MapScene")
    game.step(4.0)  # the map settles (the new-level sequence after a win)
    answer = game.ok(cmd="click", path=MAP_PLAY)
    for _ in range(taps - 1):
        game.ok(cmd="tap", x=answer["x"], y=answer["y"])
    game.step(0.1)
    assert game.kv("coins") == coins_before - price, (game.kv("coins"), coins_before, price)
    objects = game.wait_for_scene("GamePlayScene")
    game.step(3.0)  # the tiles fly in
    return objects


def win_and_continue(game, shots, name, guesses, coins_before):
    """After the winning row: the popup's reward and bonus, its continue, the map's new level."""
    game.step(2.5)
    scene, objects = game.tree()
    complete = popup(objects, LEVEL_POPUPS, "LevelCompletePopup")
    stars = [objects[f"{complete}/Panel/Body/Star{i}"]["sprite"] for i in (1, 2, 3)]
    assert stars == ["star_filled"] * 3, stars
    reward = objects[f"{complete}/Panel/Body/RewardCard/Amount/Text"]["text"]
    bonus = objects[f"{complete}/Panel/Body/BonusCard/Amount/Text"]["text"]
    assert (reward, bonus) == ("+50", f"+{10 * (6 - guesses)}"), (reward, bonus)
    assert game.kv("coins") == coins_before + 50 + 10 * (6 - guesses), game.kv("coins")
    assert_no_term_keys(game, objects)
    shots.take(game, name + "_complete")
    coins = game.kv("coins")

    answer = game.ok(cmd="click", path=f"{complete}/Panel/Footer/ContinueButton")
    game.ok(cmd="tap", x=answer["x"], y=answer["y"])  # a second tap in the same frame changes nothing
    objects = game.wait_for_scene("MapScene")
    game.step(5.0)  # stars pop in, the next node pulses, the marker moves
    _, objects = game.tree()
    level_one = SECTION + "Level_1"
    assert [objects[f"{level_one}/{s}Star"]["sprite"] for s in ("Left", "Middle", "Right")] == ["star_filled"] * 3
    assert all(objects[f"{level_one}/{s}Star"]["active"] for s in ("Left", "Middle", "Right")), "level 1's stars"
    assert not objects.get(level_one + "/CurrentLevelIndicator", {"active": False})["active"], "the marker left level 1"
    map_at_level(objects, 2)
    assert game.kv("coins") == coins, "the reward is paid once"
    assert_no_term_keys(game, objects)
    shots.take(game, name + "_map_after")
    return coins


def first_road(binary, data_dir, shots):
    game = Game(binary, data_dir)
    game.step(0.5)
    scene, _ = game.tree()
    assert scene == "InitialScene", scene
    shots.take(game, "first_splash")

    objects = game.wait_for_scene("MapScene")
    game.step(1.0)
    _, objects = game.tree()
    map_at_level(objects, 1)
    assert objects[SECTION + "Level_2/Lock"]["active"], "level 2 is locked"
    assert objects[MAP_PLAY + "/NewLevel/Price/Amount/Text"]["text"] == "50"
    assert game.kv("coins") == 100
    shots.take(game, "first_map")

    start_level(game, 50, 100, taps=5)
    word = game.kv("guessing_word_en")
    assert isinstance(word, str) and len(word) == 5, word
    first = "grace" if word != "grace" else "crane"
    shots.take(game, "first_level")
    game.guess(first)
    _, objects = game.tree()
    letters, states = row(objects, 0)
    assert letters == first.upper() and 0 not in states and states != [GREEN] * 5, (letters, states)
    assert row(objects, 1)[1] == [0] * 5, "one submission for four presses of Enter"
    game.quit()

    # Opened again: the level resumes with its row, for free.
    game = Game(binary, data_dir)
    objects = game.wait_for_scene("MapScene")
    game.step(1.0)
    _, objects = game.tree()
    assert objects[MAP_PLAY + "/ContinueLevel"]["active"] and not objects[MAP_PLAY + "/NewLevel"]["active"]
    objects = start_level(game, 0, 50)
    _, objects = game.tree()
    assert row(objects, 0) == (letters, states), row(objects, 0)
    game.guess(word, wait=1.2)
    _, objects = game.tree()
    assert row(objects, 1) == (word.upper(), [GREEN] * 5), row(objects, 1)
    shots.take(game, "first_level_won")
    win_and_continue(game, shots, "first", 2, 50)
    assert game.kv("games_won") == 1 and game.kv("games_played") == 1
    game.quit()


def switch_language(game, code):
    game.ok(cmd="click", path="MapCanvas/SafeArea/TopBar/MenuButton")
    game.step(1.0)
    game.ok(cmd="click", path=MAP_POPUPS + "MenuPopup(Clone)/Panel/Body/List/LanguageButton")
    game.step(1.0)
    rows = MAP_POPUPS + "LanguageSelectPopup(Clone)/Panel/Body/Scroll/Viewport/Rows/"
    game.ok(cmd="click", path=rows + f"LanguageSelectButton_{code}")
    game.step(0.5)
    game.ok(cmd="key", key="Back")  # closes both popups
    game.step(1.0)
    assert game.kv("l10n_current_language") == code


def language_roads(binary, data_dir, shots):
    config = os.path.join(os.path.dirname(data_dir), "words.json")
    data = [{"languageCode": code, "words": f"{word},{first}"} for code, (first, word, _) in LANGUAGES.items()]
    with open(config, "w", encoding="utf-8") as f:
        json.dump({"words_data": json.dumps({"data": data}, ensure_ascii=False)}, f, ensure_ascii=False)
    game = Game(binary, data_dir, "file://" + config)
    coins = 100
    english = None
    for code, (first, word, typed) in LANGUAGES.items():
        game.wait_for_scene("MapScene")
        game.step(4.0)
        if code != "en":
            switch_language(game, code)
        _, objects = game.tree()
        map_at_level(objects, 1)  # each language has its own road
        caption = objects[MAP_PLAY + "/NewLevel/Caption/Text"]["text"]
        if english is None:
            english = caption
        else:
            assert caption != english, f"the play button still says {caption!r} in {code}"
        assert_no_term_keys(game, objects)
        shots.take(game, code + "_map")

        start_level(game, 50, coins)
        assert game.kv("guessing_word_" + code) == word
        _, objects = game.tree()
        assert_no_term_keys(game, objects)
        shots.take(game, code + "_level")
        game.guess(first)
        game.guess(typed, wait=1.2)
        _, objects = game.tree()
        assert row(objects, 1)[1] == [GREEN] * 5, (code, row(objects, 1))
        shots.take(game, code + "_level_won")
        coins = win_and_continue(game, shots, code, 2, coins - 50)
    game.quit()


def main():
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        shots = Shots(driver.shots_folder(os.path.join(tmp, "shots")))
        first_road(binary, os.path.join(tmp, "first"), shots)
        language_roads(binary, os.path.join(tmp, "languages"), shots)
    print("the road: splash, map, level, level complete, map; in six languages")


if __name__ == "__main__":
    main()
