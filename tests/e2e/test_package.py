"""Builds the Debian package with CPack and checks it with the tools a distribution and a software
centre use: lintian (no errors, every warning overridden with a reason), appstreamcli and
desktop-file-validate; then what those tools cannot know: the version everywhere is the
project's, every stanza of the copyright file names files the package ships, and the manual page
lists every option of --help."""
import email.utils
import fnmatch
import gzip
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

binary = os.path.abspath(sys.argv[1])
build_dir = os.path.dirname(binary)


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, timeout=280, **kw)


def copyright_patterns(text):
    """The Files patterns of each stanza of a machine-readable copyright file."""
    stanzas = []
    for paragraph in re.split(r"\n\s*\n", text):
        m = re.search(r"^Files:(.*(?:\n[ \t].*)*)", paragraph, re.M)
        if m:
            stanzas.append(m.group(1).split())
    return stanzas


def main():
    with tempfile.TemporaryDirectory() as tmp:
        made = run(["cpack", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", tmp])
        assert made.returncode == 0, made.stdout[-3000:] + made.stderr[-3000:]
        debs = [f for f in os.listdir(tmp) if f.endswith(".deb")]
        assert len(debs) == 1, os.listdir(tmp)
        deb = os.path.join(tmp, debs[0])

        lint = run(["lintian", "--fail-on", "error,warning", "--info", "--no-tag-display-limit", deb])
        assert lint.returncode == 0, "lintian:\n" + lint.stdout + lint.stderr
        for tag in ["unused-override", "mismatched-override"]:
            assert tag not in lint.stdout, "an override no longer matches:\n" + lint.stdout

        root = os.path.join(tmp, "root")
        assert run(["dpkg-deb", "-x", deb, root]).returncode == 0
        shipped = sorted(os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs)
        control = run(["dpkg-deb", "-f", deb]).stdout

        version = run([binary, "--version"]).stdout.split()[-1]
        assert re.search(r"^Version: " + re.escape(version) + "$", control, re.M), control
        assert re.search(r"^Section: games$", control, re.M), control
        assert re.search(r"^Depends:.*\bfonts-quicksand\b", control, re.M), "the package must depend on its font"
        # The libraries the game opens at run time, which the library scan cannot see.
        for library in ["libcurl4", "libsdl2-ttf-2.0-0"]:
            assert re.search(r"^Depends:.*\b" + re.escape(library) + r"\b", control, re.M), "no dependency on " + library
        assert not any(f.endswith(".ttf") for f in shipped), "fonts are the font packages' files"

        desktop = os.path.join(root, "usr/share/applications/quillet.desktop")
        check = run(["desktop-file-validate", desktop])
        assert check.returncode == 0 and not check.stdout.strip(), check.stdout + check.stderr
        with open(desktop) as f:
            execs = re.findall(r"^Exec=(\S+)", f.read(), re.M)
        assert execs == ["/usr/games/quillet"] and "usr/games/quillet" in shipped, execs

        metainfo = os.path.join(root, "usr/share/metainfo/io.github.quillet.Quillet.metainfo.xml")
        check = run(["appstreamcli", "validate", "--no-net", "--explain", metainfo])
        assert check.returncode == 0, check.stdout + check.stderr
        releases = ET.parse(metainfo).getroot().findall("releases/release")
        assert releases and releases[0].get("version") == version, "the newest release is not this version"

        with gzip.open(os.path.join(root, "usr/share/doc/quillet/changelog.gz"), "rt") as f:
            changelog = f.read()
        newest = re.match(r"quillet \(([^)]+)\)", changelog)
        assert newest and newest.group(1) == version, changelog[:200]
        trailer = re.search(r"^ -- .+ <.+>  (.+)$", changelog, re.M)
        assert trailer and email.utils.parsedate_to_datetime(trailer.group(1)).date().isoformat() == \
            releases[0].get("date"), "the release date differs between the changelog and the metadata"

        with open(os.path.join(root, "usr/share/doc/quillet/copyright")) as f:
            stanzas = copyright_patterns(f.read())
        assert stanzas[0] == ["*"], stanzas
        for patterns in stanzas[1:]:
            for pattern in patterns:
                assert any(fnmatch.fnmatchcase(path, pattern) for path in shipped), \
                    "the copyright file names a file the package does not ship: " + pattern
        assert any("usr/share/quillet/dictionary.db" in p for p in stanzas[1:]), "the word data keeps its own licence"

        with gzip.open(os.path.join(root, "usr/share/man/man6/quillet.6.gz"), "rt") as f:
            manual = f.read().replace("\\-", "-")
        options = re.findall(r"^\s+(--[a-z-]+)", run([binary, "--help"]).stdout, re.M)
        assert len(options) >= 8, options
        for option in options:
            assert option in manual, "the manual page does not describe " + option
        for variable in ["QUILLET_SETTINGS", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "SDL_VIDEODRIVER"]:
            assert variable in manual, "the manual page does not name " + variable
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
