#!/usr/bin/env python3
# Plans a clean ride of the motorcycle road and writes it as a --input script starting at its
# title card "Transition4" (docs/level-design.md, "The motorcycle road"):
#
#   python3 tools/road/plan_route.py content/scenes/road.json tests/fixtures/scripts/road_route.json
#
# Dynamic programming over time (0.05 s) and the rider's place (0.25 units, what the
# motorcycle covers in that time): never inside a hazard's path while it passes the rider's
# row, never within a hovering lantern's reach, through as many gems and souls as it can,
# moving as little as it must. It fires at the three lanterns (the mouse pointer at the first
# and the last, the right stick at the second) and accepts the tally. Run it again after a
# change to the road's course, then record the road's replays again (tests/e2e/road_test.cpp).
import json, math, sys
scene = json.load(open(sys.argv[1]))
course = [c for o in scene['objects'] if o.get('name') == 'Course' for c in o['components'] if c['type'] == 'RoadCourse'][0]
events = sorted(course['events'], key=lambda e: e['at'])
ROAD0 = 241
HALF = {'RoadTree': 1.2, 'RoadTomb': 0.6, 'RoadCask': 0.6, 'RoadSpikes': 1.2}
DT = 0.05
STEP = 0.25           # 5 units a second
XS = [round(-4.5 + STEP * i, 3) for i in range(37)]
def frame_of(t): return ROAD0 + math.ceil(t * 60 - 1e-6)
end_t = max(e['at'] for e in events) + 1.5
N = int(end_t / DT) + 1
danger = [[] for _ in range(N)]
reward = [[0.0] * len(XS) for _ in range(N)]
for e in events:
    if e['spawn'] in HALF:
        h = HALF[e['spawn']] + 0.42 + 0.3
        for k in range(int((e['at'] + 0.28) / DT), int((e['at'] + 0.98) / DT) + 1):
            if k < N: danger[k].append((e['lane'] - h, e['lane'] + h))
    elif e['spawn'] == 'RoadLantern':
        # keep out of its reach (5 units from the rider's middle) while it hovers
        reach = math.sqrt(max(0.0, 5.4 ** 2 - (e['hover'] + 3.0) ** 2))
        for k in range(int((e['at'] - 0.2) / DT), int((e['at'] + e['stay'] + 0.2) / DT) + 1):
            if k < N: danger[k].append((e['lane'] - reach, e['lane'] + reach))
    elif e['spawn'] in ('RoadGem', 'RoadSoul', 'RoadLife'):
        k = int((e['at'] + 0.6) / DT)
        for i, x in enumerate(XS):
            if abs(x - e['lane']) < 0.6 and k < N: reward[k][i] += 10.0
INF = float('inf')
best = [[0.0] * len(XS) for _ in range(N + 1)]
choice = [[0] * len(XS) for _ in range(N)]
for k in range(N - 1, -1, -1):
    for i, x in enumerate(XS):
        if any(lo < x < hi for (lo, hi) in danger[k]):
            best[k][i] = INF; continue
        opts = []
        for di in (-1, 0, 1):
            j = i + di
            if 0 <= j < len(XS):
                opts.append((best[k + 1][j] + (0.3 if di else 0.0) + 0.02 * abs(XS[j]), di))
        v, di = min(opts)
        best[k][i] = v - reward[k][i]
        choice[k][i] = di
i = XS.index(0.0)
assert best[0][i] < INF / 2, "no safe ride"
path = []
for k in range(N):
    path.append(XS[i]); i += choice[k][i]
def x_at(t):
    k = min(N - 1, int(t / DT)); f = t / DT - k
    nxt = path[min(N - 1, k + 1)]
    return path[k] + (nxt - path[k]) * f

events_out = []
axis = 0.0
def set_axis(frame, v):
    global axis
    if v != axis:
        events_out.append({"frame": frame, "axis": "XboxLeftStickHorizontal", "value": v}); axis = v
x = 0.0
for f in range(frame_of(0), frame_of(end_t)):
    t = (f - ROAD0) / 60.0
    d = x_at(t + 1 / 60) - x
    v = max(-1.0, min(1.0, d / (5.0 / 60)))
    v = 0.0 if abs(v) < 0.3 else (1.0 if v > 0 else -1.0)
    set_axis(f, v); x += v * 5.0 / 60
set_axis(frame_of(end_t), 0.0)

lanterns = [e for e in events if e['spawn'] == 'RoadLantern']
def screen(wx, wy): return [round((wx + 8.8889) / 17.7778, 4), round((5.5 - wy) / 10.0, 4)]
for k, e in enumerate(lanterns):
    f0 = frame_of(e['at']) + 20
    if k == 1:
        # the right stick carries the pointer over from the first lantern at 5 units a second
        prev = lanterns[k - 1]
        hold = round(abs(e['lane'] - prev['lane']) / 5.0 * 60)
        events_out.append({"frame": f0, "axis": "XboxRightStickHorizontal", "value": 1.0 if e['lane'] > prev['lane'] else -1.0})
        events_out.append({"frame": f0 + hold, "axis": "XboxRightStickHorizontal", "value": 0.0})
    else:
        events_out.append({"frame": f0, "pointer": screen(e['lane'], e['hover'])})
    for s in range(4):
        a = f0 + 40 + s * 45
        events_out.append({"frame": a, "button": "XboxX", "down": True})
        events_out.append({"frame": a + 31, "button": "XboxX", "down": False})
gate_end = [e for e in events if e['spawn'] == 'RoadEnd'][0]['at']
tally = frame_of(gate_end) + 60 * 9
events_out += [{"frame": tally, "key": "Space", "down": True}, {"frame": tally + 2, "key": "Space", "down": False}]
events_out.sort(key=lambda e: e['frame'])
script = {"version": 1, "scene": "Transition4",
          "comment": f"A clean ride of the road from its title card, planned lane by lane: the road's first frame is {ROAD0 + 1}; "
                     f"course time t falls in frame {ROAD0} + 60 t. Fire at the three lanterns: the mouse pointer on the first "
                     f"(frame {frame_of(lanterns[0]['at']) + 20}), the right stick to the second, the pointer on the third. "
                     f"The stage end comes at t = {gate_end} (frame {frame_of(gate_end)}); Space accepts the tally in frame {tally}.",
          "events": events_out}
json.dump(script, open(sys.argv[2], 'w'), indent=1)
print("reward", -best[0][XS.index(0.0)], "end frame", frame_of(gate_end), "tally press", tally, "events", len(events_out))
