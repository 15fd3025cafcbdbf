#!/usr/bin/env python3
"""Writes the five balance tables from a few growth parameters, keeping every name and text of the
tables it starts from. The rules each column follows are in data/README.md; this script is those
rules written once, so that a retune changes a parameter and not a hundred cells by hand.

    tools/sim/tables.py --out DIR [--from data/csv] [--price-growth 2.5] ...

The defaults are the shipped tables' parameters: written without options, the tables come out as
data/csv holds them.
"""

import argparse
import csv
import io
import math
import os
import sys


def sig(value, digits):
    """value rounded to `digits` significant figures, as an integer."""
    if value <= 0:
        return 0
    exponent = max(0, math.floor(math.log10(value)) - digits + 1)
    return int(math.floor(value / 10**exponent + 0.5)) * 10**exponent


def sig_floor(value, digits):
    """value rounded down to `digits` significant figures, as an integer."""
    if value < 1:
        return 0
    exponent = math.floor(math.log10(value)) - digits + 1
    scale = 10 ** max(0, exponent)
    return int(value // scale * scale)


def read(folder, name):
    with open(os.path.join(folder, name + ".csv"), encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f, quoting=csv.QUOTE_NONE))
    return rows[0], rows[1:]


def write(folder, name, header, rows):
    out = io.StringIO()
    for row in [header] + rows:
        text = [str(cell) for cell in row]
        assert all("," not in cell and '"' not in cell for cell in text), row
        out.write(",".join(text) + "\n")
    with open(os.path.join(folder, name + ".csv"), "w", encoding="utf-8", newline="\n") as f:
        f.write(out.getvalue())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", required=True, help="folder for the five tables")
    parser.add_argument("--from", dest="source", default=os.path.join(os.path.dirname(__file__), "../../data/csv"),
                        help="tables whose names, texts and other columns are kept")
    parser.add_argument("--first-price", type=float, default=120, help="price of a level-1 train")
    parser.add_argument("--price-growth", type=float, default=2.5, help="train price growth a level")
    parser.add_argument("--payback-growth", type=float, default=None,
                        help="instead of --price-growth: the price is the income times a payback that starts "
                             "at the first price's and grows by this factor a level up to --knee")
    parser.add_argument("--knee", type=int, default=28, help="level from which the payback grows by --late-growth")
    parser.add_argument("--late-growth", type=float, default=1.0, help="payback growth a level above the knee")
    parser.add_argument("--profit-growth", type=float, default=2.2, help="train income growth a level")
    parser.add_argument("--special-income", type=float, default=3.5,
                        help="a special train earns this many times its level's income")
    parser.add_argument("--box-below", type=int, default=4, help="an automatic box holds highest - N")
    parser.add_argument("--bonus-box-below", type=int, default=3, help="a drone box holds highest - N")
    parser.add_argument("--box-early", type=int, default=None,
                        help="below the plateau an automatic box holds highest - N (default: --box-below)")
    parser.add_argument("--box-plateau", type=int, default=0,
                        help="an automatic box holds at least this level once highest - N(early) reaches it, "
                             "until highest - N(below) passes it")
    parser.add_argument("--bonus-box-early", type=int, default=None, help="the same for the drone's boxes")
    parser.add_argument("--bonus-box-plateau", type=int, default=0, help="the same for the drone's boxes")
    parser.add_argument("--item-price-scale", type=float, default=1.0,
                        help="factor on every shop item's price (tickets 5x, rails 8x a train price)")
    parser.add_argument("--item-seconds", type=float, default=None,
                        help="instead of following train prices: step k of the ticket costs this many seconds "
                             "of the income of a level 3k + 1 train, the rail 1.6 times that")
    parser.add_argument("--last-steps-scale", type=float, default=1.0,
                        help="factor on the price of the last two steps of both ladders")
    parser.add_argument("--exp-scale", type=float, default=1.0,
                        help="factor on the rank thresholds from rank 6 and on the item experience")
    parser.add_argument("--keep", action="store_true", help="copy the source tables unchanged (a check)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    # Trains: levels 1 to 28 on the curves, specials at 3.5x their level's income and 10x its price.
    header, trains = read(args.source, "train_data")
    col = {name: i for i, name in enumerate(header)}
    by_level = {}
    for row in trains:
        level = int(row[col["Level"]])
        ident = int(row[col["ID"]])
        if ident <= 28:
            profit = sig(3 * args.profit_growth ** (level - 1), 3)
            if args.payback_growth is None:
                price = sig(args.first_price * args.price_growth ** (level - 1), 3)
            else:
                payback = args.first_price / 3 * args.payback_growth ** (min(level, args.knee) - 1)
                payback *= args.late_growth ** max(0, level - args.knee)
                price = sig(3 * args.profit_growth ** (level - 1) * payback, 3)
            by_level[level] = (profit, price)
    for row in trains:
        ident, level = int(row[col["ID"]]), int(row[col["Level"]])
        profit, price = by_level[level]
        if ident > 28:
            profit, price = sig(profit * args.special_income, 3), price * 10
        row[col["Profit"]], row[col["Price"]] = profit, price
    write(args.out, "train_data", header, trains)

    # Boxes.
    header, boxes = read(args.source, "train_box")
    def box_level(highest, early, plateau, below):
        early = below if early is None else early
        return max(1, min(highest - early, max(plateau, highest - below)))

    for row in boxes:
        highest = int(row[0])
        row[1] = box_level(highest, args.box_early, args.box_plateau, args.box_below)
        row[2] = max(row[1], box_level(highest, args.bonus_box_early, args.bonus_box_plateau, args.bonus_box_below))
    write(args.out, "train_box", header, boxes)

    # Items: step k of the ticket about 5x the price of train level 3k - 1, the rail 8x; step 10
    # just over three times step 9 (there is no level 29 to price it by).
    header, items = read(args.source, "item_data")
    icol = {name: i for i, name in enumerate(header)}
    for row in items:
        ident = int(row[icol["ID"]])
        ticket = int(row[icol["Type"]]) == 1
        step = ident if ticket else ident - 10
        factor = (5 if ticket else 8) * args.item_price_scale
        if step < 10:
            price = sig(factor * by_level[3 * step - 1][1], 2)
        if args.item_seconds is not None:
            level = min(28, 3 * step + 1)
            seconds = args.item_seconds * (1 if ticket else 1.6) * args.item_price_scale
            by_income = sig(seconds * by_level[level][0] * args.profit_growth ** (3 * step + 1 - level), 2)
            price = min(price, by_income) if step < 10 else by_income
        else:
            nine = sig(factor * by_level[26][1], 2)
            price = sig(nine * (3.15 if ticket else 3.02), 2)
        if step >= 9:
            price = sig(price * args.last_steps_scale, 2)
        row[icol["Price"]] = price
        row[icol["Exp"]] = sig(int(row[icol["Exp"]]) * args.exp_scale, 2)
    write(args.out, "item_data", header, items)

    # Ranks: thresholds from rank 6 scaled with the item experience (the specials' bonuses are fixed,
    # so a scale above 1 only makes them raise fewer ranks).
    header, ranks = read(args.source, "user_data_info")
    for row in ranks:
        if int(row[0]) >= 6:
            row[1] = sig(int(row[1]) * args.exp_scale, 3)
    write(args.out, "user_data_info", header, ranks)

    # Rewards: half a minute of a steady player's income (as shipped), never less than the floor
    # and below the item of the next rank at the highest payment factor.
    header, rewards = read(args.source, "user_rankup_reward")
    thresholds = {int(r[0]): int(r[1]) for r in ranks}
    way = sorted(((int(r[icol["Price"]]), int(r[icol["Exp"]]), int(r[icol["Type"]]), float(r[icol["Effect"]]))
                  for r in items))
    for row in rewards:
        rank, coin = int(row[0]), int(row[1])
        if rank >= 29 or coin <= 3300:
            continue
        exp, rail = 0, 0.0
        for price, item_exp, kind, effect in way:
            exp += item_exp
            if exp >= thresholds[rank + 1]:
                cap = sig_floor(price / (3.5 + rail) - 1, 2)
                row[1] = max(3300, min(coin, cap))
                break
            if kind == 2:
                rail = effect
    write(args.out, "user_rankup_reward", header, rewards)


if __name__ == "__main__":
    sys.exit(main())
