#!/usr/bin/env python3
"""Stitches the chapters' route scripts into one input script for the whole game, title to
credits to title, by playing it: each part's events are moved to the frame its scene really
starts in the run so far, and the run is played again to find where the next part starts.

The plan (tests/fixtures/scripts/playthrough_plan.json) lists the parts in order:
  {"scene": "stage_3", "script": "tests/fixtures/scripts/stage3_route.json"}
      the route script's events, frame 1 being the scene's first frame (as with --scene);
  {"scene": "story_opening", "press": "XboxA", "every": 90}
      a press every 90 frames until the next part's scene starts (after the script's events,
      when the part has both);
  {"scene": "Transition1"}
      nothing pressed: the scene moves on by itself.
A part ends when the next part's scene starts; the last part ends after "frames" more frames.
The script's "comment" lists the frame each part started in.

Usage: tools/playthrough.py [--build DIR] PLAN OUT_SCRIPT
"""
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LIMIT = 20000  # frames of presses a part may have


def run(game, script, frames, workdir):
    """Plays `script` for `frames`; the scene of every frame, from frame 1."""
    script_file = workdir / "script.json"
    script_file.write_text(json.dumps(script))
    trace = workdir / "trace.jsonl"
    settings = workdir / "settings.json"
    if settings.exists():
        settings.unlink()
    subprocess.run([str(game), "--headless", "--content", str(ROOT / "content"), "--frames", str(frames),
                    "--input", str(script_file), "--settings", str(settings), "--trace", str(trace),
                    "--trace-objects", "-"], check=True, stdout=subprocess.DEVNULL)
    scenes = []
    with open(trace, encoding="utf-8") as f:
        for line in f:
            scenes.append(json.loads(line)["state"]["scene"])
    return scenes


def releases(events, frame):
    """Events at `frame` that let go of whatever `events` leave held, as a fresh scene expects."""
    held = {}
    for e in events:
        for kind in ("button", "key", "axis", "device_axis"):
            if kind in e:
                held[(kind, e[kind])] = e.get("down", e.get("value", 0.0))
    out = []
    for (kind, name), value in sorted(held.items()):
        if kind in ("button", "key") and value:
            out.append({"frame": frame, kind: name, "down": False})
        elif kind in ("axis", "device_axis") and value != 0.0:
            out.append({"frame": frame, kind: name, "value": 0.0})
    return out


def first_frame_of(scenes, scene, after):
    for i in range(after, len(scenes)):
        if scenes[i] == scene:
            return i + 1
    return None


def main(argv):
    build = ROOT / "build"
    args = argv[1:]
    if len(args) >= 2 and args[0] == "--build":
        build = Path(args[1])
        args = args[2:]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    plan = json.loads(Path(args[0]).read_text(encoding="utf-8"))
    out = Path(args[1])
    game = build / "torvund"
    parts = plan["parts"]
    events = []
    starts = []
    start = 1  # the first part's scene starts in frame 1
    with tempfile.TemporaryDirectory() as tmp:
        workdir = Path(tmp)
        for k, part in enumerate(parts):
            starts.append(start)
            # The frame a scene loads in ends with it built, not yet run: its frame 1, as with
            # --scene, is the next one.
            shift = start
            # A route starts from a pad at rest, as it was recorded with --scene.
            events += releases(events, start)
            nxt = parts[k + 1]["scene"] if k + 1 < len(parts) else None
            own = []
            if "script" in part:
                script = json.loads((ROOT / part["script"]).read_text(encoding="utf-8"))
                own = [dict(e, frame=e["frame"] + shift) for e in script["events"]]
            if "press" in part:
                # After the script, if there is one: a tally that counts a whole run's score
                # takes longer than the stage's own.
                every = part.get("every", 90)
                after = max([e["frame"] - shift for e in own] + [0])
                for f in range(after + every, after + LIMIT, every):
                    own.append({"frame": shift + f, "button": part["press"], "down": True})
                    own.append({"frame": shift + f + 2, "button": part["press"], "down": False})
            if nxt is None:
                last = shift + max([e["frame"] - shift for e in own] + [0]) + part.get("frames", 600)
                # A whole number of seconds: a replay holds one state hash a second.
                last = -(-last // 60) * 60
                events += own
                break
            # Long enough for the part's last event, its scene's way out and a title card.
            scripted = script["events"][-1]["frame"] if "script" in part else 0
            horizon = shift + scripted + part.get("within", 1500)
            script = {"version": 1, "seed": plan.get("seed", 1), "scene": parts[0]["scene"], "events": events + own}
            scenes = run(game, script, horizon, workdir)
            found = first_frame_of(scenes, nxt, start)
            if found is None:
                out.with_suffix(".partial.json").write_text(json.dumps(script))
                print(f"part {k} ({part['scene']}, from frame {start}): \"{nxt}\" never started "
                      f"(the run was in \"{scenes[-1]}\" at frame {len(scenes)})", file=sys.stderr)
                return 1
            # What the part would press once its scene is gone belongs to no one.
            events += [e for e in own if e["frame"] < found]
            print(f"{part['scene']}: frames {start}-{found - 1}", file=sys.stderr)
            start = found
    comment = "The whole game in one run, stitched by tools/playthrough.py from " + args[0] + ": " + ", ".join(
        f"{p['scene']} from frame {s}" for p, s in zip(parts, starts)) + "."
    script = {"version": 1, "seed": plan.get("seed", 1), "scene": parts[0]["scene"], "comment": comment,
              "frames": last, "events": events}
    lines = ",\n".join("  " + json.dumps(e) for e in events)
    head = {k: v for k, v in script.items() if k != "events"}
    text = "{\n" + ",\n".join(f" {json.dumps(k)}: {json.dumps(v)}" for k, v in head.items())
    text += ',\n "events": [\n' + lines + "\n ]\n}\n"
    out.write_text(text, encoding="utf-8")
    print(f"{out}: {len(events)} events, {last} frames", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
