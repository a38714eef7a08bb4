#!/usr/bin/env python3
"""Figures of the hunter's patrol, from headless runs of the stage.

The bot: `--autoplay` over a range of seeds; prints the median play time
(game seconds), the share of its time spent in the start room waiting for
the hunter to leave the door, the median continues and how many escaped.

A player standing still in the start room (intro closed): where the hunter
is every 10 s of a 600 s run, over a few seeds; prints how often it stands
within 2.5 m of the start room's door.

    bench/patrol_figures.py [--bin build-test/nocta] [--seeds 1-50] [--jobs 8]
"""
import argparse
import concurrent.futures
import json
import math
import os
import re
import statistics
import subprocess
import tempfile

START_DOOR = (6.0, 5.55)  # x, z of the start room's doorway
NEAR_DOOR = 2.5
RESULT = re.compile(
    r"autoplay seed (\d+) result (\w+) continues (\d+) play_seconds ([\d.]+) waited_seconds ([\d.]+)")


def seed_range(text):
    lo, _, hi = text.partition("-")
    return list(range(int(lo), int(hi or lo) + 1))


def bot_run(binary, seed):
    out = subprocess.run([binary, "--headless", "--scene", "Stage1", "--autoplay", "--seed", str(seed)],
                         capture_output=True, text=True, check=False).stdout
    m = RESULT.search(out)
    if not m:
        raise SystemExit(f"seed {seed}: no result line in\n{out}")
    return {"seed": seed, "escaped": m.group(2) == "escaped", "continues": int(m.group(3)),
            "play": float(m.group(4)), "waited": float(m.group(5))}


def still_run(binary, seed, seconds, every):
    with tempfile.TemporaryDirectory() as tmp:
        timeline = os.path.join(tmp, "still.txt")
        with open(timeline, "w") as f:
            f.write("0.3 call /Intro _GameStart\n")
        dump = os.path.join(tmp, "dump.json")
        times = ",".join(str(t) for t in range(every, seconds + 1, every))
        subprocess.run([binary, "--headless", "--scene", "Stage1", "--seconds", str(seconds + 1), "--seed",
                        str(seed), "--input", timeline, "--dump", dump, "--dump-at", times],
                       capture_output=True, check=True, env=dict(os.environ, XDG_DATA_HOME=tmp))
        with open(dump) as f:
            snapshots = json.load(f)["snapshots"]
    near = 0
    for snap in snapshots:
        hunter = next((o for o in snap["objects"]
                       if any(c["type"] == "EnemyMove" for c in o["components"])), None)
        if hunter and math.dist((hunter["position"][0], hunter["position"][2]), START_DOOR) < NEAR_DOOR:
            near += 1
    return seed, near, len(snapshots)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", default="build-test/nocta")
    ap.add_argument("--seeds", default="1-50", help="the bot's seeds, e.g. 1-50")
    ap.add_argument("--still-seeds", default="1-3")
    ap.add_argument("--jobs", type=int, default=8)
    args = ap.parse_args()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        bots = list(pool.map(lambda s: bot_run(args.bin, s), seed_range(args.seeds)))
        stills = list(pool.map(lambda s: still_run(args.bin, s, 600, 10), seed_range(args.still_seeds)))
    for r in bots:
        print(f"seed {r['seed']:3d} {'escaped' if r['escaped'] else 'FAILED '} continues {r['continues']} "
              f"play {r['play']:7.1f} s waited {r['waited']:6.1f} s")
    play = sum(r["play"] for r in bots)
    waited = sum(r["waited"] for r in bots)
    print(f"bot over {len(bots)} seeds: median play {statistics.median(r['play'] for r in bots):.1f} s, "
          f"waiting at the start room {100 * waited / play:.1f} % of play "
          f"(median per run {100 * statistics.median(r['waited'] / r['play'] for r in bots):.1f} %), "
          f"median continues {statistics.median(r['continues'] for r in bots):g}, "
          f"escaped {sum(r['escaped'] for r in bots)} of {len(bots)}")
    near = sum(n for _, n, _ in stills)
    samples = sum(k for _, _, k in stills)
    detail = ", ".join(f"seed {s} {n}/{k}" for s, n, k in stills)
    print(f"standing still in the start room for 600 s: hunter within {NEAR_DOOR} m of its door "
          f"{100 * near / samples:.1f} % of {samples} samples ({detail})")


if __name__ == "__main__":
    main()
