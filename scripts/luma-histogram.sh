#!/bin/bash
# Luminance of screenshots: for each PNG given, the median and the 5 % and
# 95 % points of its pixels' luma (Rec. 709 weights on the stored 0..255
# values), and a coarse 8-bin histogram of shares.
#   scripts/luma-histogram.sh shots/*.png
set -euo pipefail
for f in "$@"; do
  convert "$f" -alpha off -colorspace gray -intensity Rec709Luma -depth 8 gray:- |
    python3 -c '
import sys
data = sys.stdin.buffer.read()
n = len(data)
counts = [0] * 256
for b in data:
    counts[b] += 1
def point(q):
    want, seen = q * n, 0
    for v, c in enumerate(counts):
        seen += c
        if seen >= want:
            return v
    return 255
bins = [sum(counts[i * 32:(i + 1) * 32]) * 100 // max(n, 1) for i in range(8)]
print("%s median %d  p5 %d  p95 %d  spread %d  bins %s" % (
    sys.argv[1], point(0.5), point(0.05), point(0.95), point(0.95) - point(0.05),
    " ".join("%2d" % b for b in bins)))
' "$(basename "$f")"
done
