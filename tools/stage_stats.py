#!/usr/bin/env python3
"""Writes the balance table of docs/level-design.md: for every stage of the build order, what
it places (enemies, hazards, souls, gems, hearts, continues, checkpoints) counted from its map
or scene file through the templates, and what its route script does when the game binary plays
it: its par time (the frames from the stage's first frame to the next chapter's scene), the
kills it counts and the most souls held on the way (the graveyard's ghosts and a boss's shots
are made in play, so only these columns show them).

Routes come from the playthrough plan (a part's "stages" names the stages its route crosses) (tests/fixtures/scripts/playthrough_plan.json). Copies
made while playing (generators, spawners, a boss's shots) are not counted: the table says what
a level designer placed.

Usage: tools/stage_stats.py [--build DIR]
"""
import json
import subprocess
import sys
import tempfile
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
PLAN = ROOT / "tests" / "fixtures" / "scripts" / "playthrough_plan.json"
PAGE = ROOT / "docs" / "level-design.md"
BEGIN = "<!-- the balance table below is written by tools/stage_stats.py -->"
END = "<!-- end of the balance table -->"
COLUMNS = ["enemies", "hazards", "souls", "gems", "hearts", "continues", "checkpoints"]


def template(name, cache={}):
    if name not in cache:
        f = CONTENT / "templates" / f"{name}.json"
        cache[name] = json.loads(f.read_text(encoding="utf-8")) if f.is_file() else {}
    return cache[name]


def kind_of(t):
    tag = t.get("tag", "")
    types = {c.get("type") for c in t.get("components", [])}
    if tag in ("Enemy", "Boss"):
        return "enemies"
    if tag in ("LetalDamage", "SoftDamage", "SoftDamage2", "Poison"):
        return "hazards"
    if "Souls" in types:
        return "souls"
    if "ItemsPoints" in types:
        return "gems"
    if "RecoverLife" in types:
        return "hearts"
    if "ItemContinues" in types:
        return "continues"
    if tag == "save":
        return "checkpoints"
    return None


def placed(scene):
    tmj = CONTENT / "scenes" / f"{scene}.tmj"
    names = []
    if tmj.is_file():
        m = json.loads(tmj.read_text(encoding="utf-8"))
        for layer in m["layers"]:
            if layer.get("type") == "objectgroup":
                names += [o.get("type") or o.get("template", "") for o in layer["objects"]]
    else:
        js = CONTENT / "scenes" / f"{scene}.json"
        if not js.is_file():
            return None
        names = [o.get("template", "") for o in json.loads(js.read_text(encoding="utf-8")).get("objects", [])]
    counts = Counter()
    for n in names:
        k = kind_of(template(n)) if n else None
        if k:
            counts[k] += 1
    return counts


def run_route(game, scene, script, frames, tmp, trace=None):
    """Plays a route script on a new empty settings file; returns what the store kept."""
    s = json.loads((ROOT / script).read_text(encoding="utf-8"))
    settings = Path(tmp) / "settings.json"
    if settings.exists():
        settings.unlink()
    extra = ["--trace", str(trace), "--trace-objects", "-"] if trace else []
    subprocess.run([str(game), "--headless", "--content", str(CONTENT), "--scene", s.get("scene", scene),
                    "--frames", str(frames), "--input", str(ROOT / script), "--settings", str(settings)] + extra,
                   check=True, stdout=subprocess.DEVNULL)
    return json.loads(settings.read_text(encoding="utf-8")) if settings.exists() else {}


def route_figures(game, scene, script, next_scene):
    """The route's par time in frames (from the stage's first frame to the next chapter's), the
    kills it makes (the store's "ejecuciones") and the most souls held on the way; None when
    the route never reaches the next chapter."""
    with tempfile.TemporaryDirectory() as tmp:
        trace = Path(tmp) / "trace.jsonl"
        s = json.loads((ROOT / script).read_text(encoding="utf-8"))
        run_route(game, scene, script, s["events"][-1]["frame"] + 1500, tmp, trace)
        souls = 0
        with open(trace, encoding="utf-8") as f:
            for i, line in enumerate(f):
                state = json.loads(line)["state"]
                if state["scene"] == next_scene:
                    kept = run_route(game, scene, script, i, tmp)
                    return i, kept.get("ints", {}).get("ejecuciones", 0), souls
                souls = max(souls, state["statics"].get("ControlGeneralJuego.souls_collected", 0))
    return None


def main(argv):
    build = Path(argv[2]) if len(argv) > 2 and argv[1] == "--build" else ROOT / "build"
    game = build / "torvund"
    plan = json.loads(PLAN.read_text(encoding="utf-8"))["parts"]
    rows = ["| stage | " + " | ".join(COLUMNS) + " | par time | kills on the route | souls on the route |",
            "|---|" + "---:|" * (len(COLUMNS) + 3)]
    for k, part in enumerate(plan):
        if "script" not in part:
            continue
        scene = part["scene"]
        stages = part.get("stages", [scene])
        counts = Counter()
        for st in stages:
            counts.update(placed(st) or Counter())
        stage = " + ".join(f"`{st}`" for st in stages)
        nxt = plan[k + 1]["scene"] if k + 1 < len(plan) else None
        figures = route_figures(game, scene, part["script"], nxt) if nxt else None
        frames, kills, souls = figures if figures else (None, "—", "—")
        par = f"{frames / 60:.0f} s" if frames else "—"
        rows.append(f"| {stage} | " + " | ".join(str(counts.get(c, 0)) for c in COLUMNS) +
                    f" | {par} | {kills} | {souls} |")
        print(rows[-1], file=sys.stderr)
    page = PAGE.read_text(encoding="utf-8")
    head, rest = page.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    PAGE.write_text(head + BEGIN + "\n" + "\n".join(rows) + "\n" + END + tail, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
