#!/usr/bin/env python3
"""Writes the table of docs/build-order.md from content/project.json, so the two cannot disagree.

The index and scene of each row come from the project's build order; what reaches a scene and
where it leads come from docs/build-order-notes.json (scene name -> {"from": ..., "to": ...}).
A note may write {next} for the scene after its own ("index 10, `boss1_arena`") and {at:NAME}
for another scene's index, so that moving scenes never leaves a stale number. Runs of the same scene ("reserved") make one row; the scenes after "options" (test stages,
reached with --scene only) make one row. Only the part of the page between the two table
markers is written; the prose around it is kept.

Usage: tools/build_order_doc.py [--check]
  --check  write nothing; exit 1 when the page differs from what would be written, or when a
           scene of the order has no notes, or a note names a scene the order lacks.
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PROJECT = ROOT / "content" / "project.json"
NOTES = ROOT / "docs" / "build-order-notes.json"
PAGE = ROOT / "docs" / "build-order.md"
BEGIN = "<!-- the table below is written by tools/build_order_doc.py from content/project.json -->"
END = "<!-- end of the written table -->"


def fill(text, i, order):
    if "{next}" in text:
        text = text.replace("{next}", f"index {i + 1}, `{order[i + 1]}`" if i + 1 < len(order) else "nothing")
    while "{at:" in text:
        a = text.index("{at:")
        b = text.index("}", a)
        name = text[a + 4 : b]
        text = text[:a] + (f"index {order.index(name)}" if name in order else f"(no {name})") + text[b + 1 :]
    return text


def rows(order, notes):
    out = []
    i = 0
    last_game_scene = order.index("options") if "options" in order else len(order) - 1
    while i < len(order):
        scene = order[i]
        if i > last_game_scene:
            rest = order[i:]
            note = notes.get("(test scenes)", {"from": "`--scene NAME` only", "to": "—"})
            names = ", ".join(f"`{s}`" for s in rest)
            out.append(f"| {i} … | {names} | {note['from']} | {note['to']} |")
            break
        j = i
        while j + 1 < len(order) and j + 1 <= last_game_scene and order[j + 1] == scene:
            j += 1
        index = str(i) if i == j else f"{i}–{j}"
        note = notes[scene]
        out.append(f"| {index} | `{scene}` | {fill(note['from'], j, order)} | {fill(note['to'], j, order)} |")
        i = j + 1
    return out


def main(argv):
    check = "--check" in argv[1:]
    order = json.loads(PROJECT.read_text(encoding="utf-8"))["build_order"]
    notes = json.loads(NOTES.read_text(encoding="utf-8"))
    last_game_scene = order.index("options") if "options" in order else len(order) - 1
    problems = []
    for scene in order[: last_game_scene + 1]:
        if scene not in notes:
            problems.append(f"{NOTES.relative_to(ROOT)}: no notes for the scene \"{scene}\" of the build order")
    for scene in notes:
        if scene != "(test scenes)" and scene not in order:
            problems.append(f"{NOTES.relative_to(ROOT)}: notes for \"{scene}\", which the build order lacks")
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    page = PAGE.read_text(encoding="utf-8")
    if BEGIN not in page or END not in page:
        print(f"{PAGE.relative_to(ROOT)}: the table markers are missing", file=sys.stderr)
        return 1
    head, rest = page.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    table = ["| index | scene | reached from | leads to |", "|---|---|---|---|"] + rows(order, notes)
    written = head + BEGIN + "\n" + "\n".join(table) + "\n" + END + tail
    if check:
        if written != page:
            print(f"{PAGE.relative_to(ROOT)} differs from content/project.json: run tools/build_order_doc.py",
                  file=sys.stderr)
            return 1
        return 0
    PAGE.write_text(written, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
