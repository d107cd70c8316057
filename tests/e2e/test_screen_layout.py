#!/usr/bin/env python3
"""What a player sees, checked from the automation tree on the road in six languages.

A new player sets the brightness in the menu's settings, plays level 1 in English with the
interactive tutorial, then switches to each other language and plays its level 1. On every
screen and popup on the way (map, menu, settings, statistics, how to play, language list, the
level, the level-complete popup, the map after the win):
- no text is drawn below the smallest size of the game's text roles, and every text fits its box;
- no text box reaches out of its parent's rectangle;
- the brightness overlay is there, over everything, at the stored brightness x 0.6.
Once the tutorial is done, none of its objects is left on screen.
In a landscape window the screen stays 9:16 in the middle, the map's scenery reaches the window's
edges, and a popup's dim darkens them too.

Usage: test_screen_layout.py <path of the quillet binary>
"""
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import png_rows  # noqa: E402
from test_road import (LANGUAGES, LEVEL_POPUPS, MAP_POPUPS, Game, popup, start_level,  # noqa: E402
                       switch_language)

SMALLEST_TEXT = 26  # the badge role's minimum, the smallest of all roles (src/core/TextRoles.h)
SLACK = 1.0         # reference units of rounding in the tree's rectangles
OVERLAY = "BrightnessOverlay"
MENU = MAP_POPUPS + "MenuPopup(Clone)/Panel/"
TUTORIAL_PARTS = ("TutorialOverlay/", "/TutorialButton", "OverlayMessage/Banner")
BARS = b"\x0b\x0c\x18"  # what a window's sides showed before scenery reached them


def layout_problems(objects):
    found = []
    for path, o in objects.items():
        if not o["active"] or not o.get("text") or "fontSize" not in o or o.get("alpha", 1) == 0:
            continue
        x, y, w, h = o["rect"]
        if x >= 1080 or y >= 1920 or x + w <= 0 or y + h <= 0:
            continue  # moved off the screen (a top bar while a popup is open)
        if o["fontSize"] < SMALLEST_TEXT:
            found.append(f"{path} {o['text']!r} is drawn at {o['fontSize']}")
        if not o["fits"]:
            found.append(f"{path} {o['text']!r} does not fit its box at {o['fontSize']}")
        parent = objects.get(path.rsplit("/", 1)[0]) if "/" in path else None
        if parent and parent["rect"][2] > 0 and parent["rect"][3] > 0:
            px, py, pw, ph = parent["rect"]
            if x < px - SLACK or y < py - SLACK or x + w > px + pw + SLACK or y + h > py + ph + SLACK:
                found.append(f"{path} {o['text']!r} {o['rect']} reaches out of its parent {parent['rect']}")
    return found


def check(game, where, brightness):
    scene, objects = game.tree()
    problems = layout_problems(objects)
    assert not problems, f"{where} ({scene}):\n  " + "\n  ".join(problems)
    overlay = objects.get(OVERLAY)
    assert overlay and overlay["active"], f"{where}: no brightness overlay"
    assert abs(overlay["alpha"] - brightness * 0.6) < 0.02, (where, overlay["alpha"], brightness)
    assert overlay["rect"] == [0.0, 0.0, 1080.0, 1920.0], overlay["rect"]
    drawn_after = list(objects)[list(objects).index(OVERLAY) + 1:]
    covered = [p for p in drawn_after if objects[p]["active"] and "alpha" in objects[p] and objects[p]["alpha"] > 0]
    assert not covered, f"{where}: drawn over the brightness overlay: {covered[:5]}"
    return objects


def set_brightness(game):
    game.ok(cmd="click", path="MapCanvas/SafeArea/TopBar/MenuButton")
    game.step(1.0)
    game.ok(cmd="click", path=MENU + "Body/List/SettingsButton")
    game.step(0.5)
    _, objects = game.tree()
    x, y, w, h = objects[MENU + "Body/Settings/Brightness/Slider"]["rect"]
    game.ok(cmd="tap", x=(x + w * 0.5) / 1080, y=(y + h * 0.5) / 1920)
    game.step(0.2)
    brightness = game.kv("brightness")
    assert 0.3 < brightness < 0.7, brightness
    check(game, "settings", brightness)
    game.ok(cmd="key", key="Back")
    game.step(1.0)
    return brightness


def menu_pages(game, code, brightness):
    game.ok(cmd="click", path="MapCanvas/SafeArea/TopBar/MenuButton")
    game.step(1.0)
    check(game, code + " menu", brightness)
    for page in ("SettingsButton", "StatisticsButton"):
        game.ok(cmd="click", path=MENU + "Body/List/" + page)
        game.step(0.5)
        check(game, f"{code} menu {page}", brightness)
        game.ok(cmd="click", path=MENU + "Header/BackButton")
        game.step(0.3)
    for row in ("HowToPlayButton", "LanguageButton"):
        game.ok(cmd="click", path=MENU + "Body/List/" + row)
        game.step(1.0)
        check(game, f"{code} {row}", brightness)
        game.ok(cmd="key", key="Back")  # closes it and the menu
        game.step(1.0)
        if row != "LanguageButton":
            game.ok(cmd="click", path="MapCanvas/SafeArea/TopBar/MenuButton")
            game.step(1.0)


def tutorial_left(objects):
    return [p for p, o in objects.items()
            if o["active"] and o.get("alpha", 0) > 0 and any(part in p for part in TUTORIAL_PARTS)]


def landscape(binary, tmp, config):
    """1280 x 720, shot 320 x 180: the screen is 101.25 pixels wide from x = 109.375."""
    game = Game(binary, os.path.join(tmp, "landscape"), "file://" + config, "--window", "1280x720")
    game.wait_for_scene("MapScene")
    game.step(3.0)
    objects = check(game, "landscape map", 0.0)
    scale, left = 180 / 1920, (320 - 1080 * 180 / 1920) / 2

    def shoot(name):
        path = os.path.join(tmp, name + ".png")
        answer = game.ok(cmd="screenshot", file=path, width=320)
        assert (answer["width"], answer["height"]) == (320, 180), answer
        _, _, rows, step = png_rows(path)
        return lambda x, y: bytes(rows[y][x * step:x * step + 3])

    at = shoot("landscape")
    sides = [x for x in range(0, 320, 7) if x < left - 1 or x > left + 1080 * scale + 1]
    for x in sides:
        column = {at(x, y) for y in range(0, 180, 3)}
        assert BARS not in column and len(column) > 3, f"column {x} of the window shows no scenery: {column}"
    x, y, w, h = objects["MapCanvas/SafeArea/PlayButton"]["rect"]
    r, g, b = at(int(left + (x + w * 0.92) * scale), int(180 - (y + h * 0.5) * scale))
    assert g > r + 40 and g > b + 40, f"the green play button is not where the centred screen puts it: {(r, g, b)}"
    game.ok(cmd="click", path="MapCanvas/SafeArea/TopBar/MenuButton")
    game.step(1.0)
    check(game, "landscape menu", 0.0)
    dimmed = shoot("landscape_menu")
    for x in sides:
        assert sum(dimmed(x, 90)) < sum(at(x, 90)) * 0.7, f"the menu's dim leaves column {x} of the window bright"
    game.quit()


def main():
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        config = os.path.join(tmp, "words.json")
        data = [{"languageCode": code, "words": f"{word},{first}"} for code, (first, word, _) in LANGUAGES.items()]
        with open(config, "w", encoding="utf-8") as f:
            json.dump({"words_data": json.dumps({"data": data}, ensure_ascii=False)}, f, ensure_ascii=False)
        landscape(binary, tmp, config)
        game = Game(binary, os.path.join(tmp, "data"), "file://" + config)
        game.step(0.5)
        check(game, "splash", 0.0)
        game.wait_for_scene("MapScene")
        game.step(3.0)
        check(game, "first map", 0.0)
        brightness = set_brightness(game)
        coins = game.kv("coins")
        for code, (first, word, typed) in LANGUAGES.items():
            game.wait_for_scene("MapScene")
            game.step(3.0)
            if code != "en":
                switch_language(game, code)
            check(game, code + " map", brightness)
            menu_pages(game, code, brightness)
            start_level(game, 50, coins)
            check(game, code + " level", brightness)
            game.guess(first)
            check(game, code + " first row", brightness)
            game.guess(typed, wait=1.2)
            game.step(2.5)
            objects = check(game, code + " level complete", brightness)
            if code == "en":
                assert game.kv("interactive_tutorial_level_1") == 1, "the tutorial is not done"
                left = tutorial_left(objects)
                assert not left, f"the finished tutorial left on screen: {left}"
            complete = popup(objects, LEVEL_POPUPS, "LevelCompletePopup")
            coins = game.kv("coins")
            game.ok(cmd="click", path=f"{complete}/Panel/Footer/ContinueButton")
            game.wait_for_scene("MapScene")
            game.step(4.0)
            check(game, code + " map after the win", brightness)
        game.quit()
    print("screen layout: text sizes, boxes and the brightness overlay in six languages; a landscape window")


if __name__ == "__main__":
    main()
