#!/usr/bin/env bash
# Plays each golden script with two builds of the game and compares the save files they leave,
# then lets each build continue the other's game (the .then script) and compares what it prints:
# a change that must keep saves compatible both ways shows here.
#   tools/save-compat.sh OLD_RAILYARD NEW_RAILYARD tests/golden WORK_FOLDER
set -uo pipefail
old=$(realpath "$1") new=$(realpath "$2") golden=$(realpath "$3") work=$(realpath -m "$4")
rm -rf "$work"; mkdir -p "$work"
for script in "$golden"/*.script; do
    case $script in *.then.script) continue;; esac
    name=$(basename "$script" .script)
    args=(--seed 1 --lang en)
    now=(--now 2026-01-05T09:00:00)
    while read -r line; do
        extra=${line#\# args: }
        read -ra parts <<<"$extra"
        for p in "${parts[@]}"; do [[ $p == --now ]] && now=(); done
        args+=("${parts[@]}")
    done < <(grep '^# args: ' "$script")
    for build in old new; do
        bin=$old; [[ $build == new ]] && bin=$new
        mkdir -p "$work/$build/$name"
        (cd "$work/$build/$name" && "$bin" --script "$script" "${args[@]}" "${now[@]}" --data-dir . >out.txt 2>err.txt)
    done
    save=RailyardWorks.Railyard.savedata.json
    if [[ ! -f $work/old/$name/$save && ! -f $work/new/$name/$save ]]; then
        same="none written"
    elif cmp -s "$work/old/$name/$save" "$work/new/$name/$save"; then
        same=identical
    else
        same=DIFFER
    fi
    then="$golden/$name.then.script"
    cross=""
    if [[ -f $then ]]; then
        for pair in "old new" "new old"; do
            read -r writer reader <<<"$pair"
            rbin=$old; [[ $reader == new ]] && rbin=$new
            d="$work/cross-$writer-$reader/$name"; mkdir -p "$d"; cp -a "$work/$writer/$name/." "$d/"
            (cd "$d" && "$rbin" --script "$then" "${args[@]}" "${now[@]}" --data-dir . >then.txt 2>then.err)
        done
        # the same build continuing its own game is the reference
        mkdir -p "$work/self/$name"; cp -a "$work/new/$name/." "$work/self/$name/"
        (cd "$work/self/$name" && "$new" --script "$then" "${args[@]}" "${now[@]}" --data-dir . >then.txt 2>then.err)
        c1=$(cmp -s "$work/cross-old-new/$name/then.txt" "$work/self/$name/then.txt" && echo same || echo DIFFER)
        c2=$(cmp -s "$work/cross-new-old/$name/then.txt" "$work/self/$name/then.txt" && echo same || echo DIFFER)
        cross="; old save read by new: $c1, new save read by old: $c2"
    fi
    echo "$name: save bytes $same$cross"
done
