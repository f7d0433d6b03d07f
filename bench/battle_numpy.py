#!/usr/bin/env python3
"""The battle of battlesim in NumPy, many battles at once: a peer to time
`battlesim --batch` against and to check its figures with.

    bench/battle_numpy.py [--left N] [--right N] [--p-left P] [--p-right P]
                          [--runs N] [--seed S]

prints the mean, sd and standard error of rounds and final strengths, in the
CSV of `battlesim --batch --summary` (without its theory column).

The same law as battlesim's: in every round each standing soldier fires once,
in random order; a shot hits with its side's hit probability and fells a
soldier of the other side chosen at random among those standing, fired or
not; one felled before firing does not fire in that round; the battle ends
at once when a side is gone. Soldiers of a side are alike, so a battle is
followed by its counts alone: standing and not yet fired this round on each
side. The next shooter is Left with the share of Left among those who have
not fired; a victim had not fired yet with the share of those among the
standing of its side. Every step fires one shot in every battle still going;
battles that have ended leave the arrays.
"""

import argparse
import sys

import numpy as np


def battles(left, right, p_left, p_right, runs, seed):
    """Rounds and final strengths of `runs` battles, as three int arrays."""
    rng = np.random.default_rng(seed)
    n = runs
    standing = [np.full(n, left, dtype=np.int64), np.full(n, right, dtype=np.int64)]
    waiting = [np.zeros(n, dtype=np.int64), np.zeros(n, dtype=np.int64)]
    rounds = np.zeros(n, dtype=np.int64)
    index = np.arange(n)
    out_rounds = np.zeros(n, dtype=np.int64)
    out_left = np.zeros(n, dtype=np.int64)
    out_right = np.zeros(n, dtype=np.int64)
    p = np.array([p_left, p_right])
    while index.size:
        l_st, r_st = standing
        l_wait, r_wait = waiting
        # A round begins where everyone standing has fired.
        fresh = (l_wait + r_wait) == 0
        rounds += fresh
        np.copyto(l_wait, l_st, where=fresh)
        np.copyto(r_wait, r_st, where=fresh)
        u = rng.random((3, index.size))
        # The shooter: Left with the share of Left among those waiting.
        left_fires = u[0] * (l_wait + r_wait) < l_wait
        l_wait -= left_fires
        r_wait -= ~left_fires
        hit = u[1] < np.where(left_fires, p[0], p[1])
        # The victim, on the other side: had it not fired yet?
        victim_standing = np.where(left_fires, r_st, l_st)
        victim_waiting = np.where(left_fires, r_wait, l_wait)
        victim_unfired = hit & (u[2] * victim_standing < victim_waiting)
        left_hit = hit & ~left_fires
        right_hit = hit & left_fires
        l_st -= left_hit
        r_st -= right_hit
        l_wait -= left_hit & victim_unfired
        r_wait -= right_hit & victim_unfired
        ended = (l_st == 0) | (r_st == 0)
        if ended.any():
            done = index[ended]
            out_rounds[done] = rounds[ended]
            out_left[done] = l_st[ended]
            out_right[done] = r_st[ended]
            going = ~ended
            index = index[going]
            rounds = rounds[going]
            standing = [l_st[going], r_st[going]]
            waiting = [l_wait[going], r_wait[going]]
    return out_rounds, out_left, out_right


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--left", type=int, default=100)
    parser.add_argument("--right", type=int, default=50)
    parser.add_argument("--p-left", type=float, default=0.1)
    parser.add_argument("--p-right", type=float, default=0.1)
    parser.add_argument("--runs", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if not (1 <= args.left <= 100 and 1 <= args.right <= 100):
        sys.exit("battle_numpy: strengths are 1 to 100")
    if args.p_left == 0 and args.p_right == 0:
        sys.exit("battle_numpy: the hit probabilities are both 0: the battle would never end")
    columns = battles(args.left, args.right, args.p_left, args.p_right, args.runs, args.seed)
    print("column,runs,mean,sd,se")
    for name, values in zip(("rounds", "left_final", "right_final"), columns):
        sd = values.std(ddof=1) if values.size > 1 else 0.0
        print(f"{name},{values.size},{values.mean():.6g},{sd:.6g},{sd / np.sqrt(values.size):.6g}")


if __name__ == "__main__":
    main()
