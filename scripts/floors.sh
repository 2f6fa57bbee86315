#!/usr/bin/env bash
# Reads thousands of damaged AVI files with an older build of the reader and with a newer one, and
# lists every file where the older build does better: the older builds are floors that a newer one
# must not fall below.
#
# Usage: scripts/floors.sh [OPTIONS] OLD [NEW]
#   OLD           a commit, built as it was committed
#   NEW           a commit too; without it, the working tree as it stands, uncommitted changes and all
#   --folder DIR  where the builds, the corpus and the results go (default build/floors)
#   --seed N      the seed of the damaged files' places (default 1); a seed always gives the same files
#   --timeout S   wall seconds that one read may take before it is stopped (default 30)
#   --noise S     CPU seconds below which a difference in time does not count (default 0.05)
#   --jobs N      reads at once (default: nproc)
#
# Each commit is taken out of git into DIR/builds/COMMIT/source, configured with its own release
# preset into DIR/builds/COMMIT/build, and only its read-video is built; a commit built once is
# kept. The working tree is configured into DIR/builds/tree, which also builds make-damaged-avis,
# the program that writes the corpus: DIR/corpus-SEED, made again only when that program or the
# seed changes. Neither the working tree nor its build/ is changed, apart from DIR.
#
# The corpus holds about 5800 files: each layout (one part with idx1, with OpenDML indexes too,
# parts with idx1 closing the first, parts with OpenDML indexes only, interleaved sound, sound in
# rec lists, no index, no index with sound, junk chunks) in each coding that this machine can
# write, intact and with every kind of damage that the reader's tests make, at seeded places; and
# sparse files with parts beyond 4 GiB or a tail of 1 or 5 GiB of zeros. Its manifest.tsv tells,
# for each file, how many video chunks it holds and which of them no damage touches or spoils.
#
# Every file is read by both builds with `read-video FILE --hashes`. A frame is in its slot where
# chunk K is one that no damage touches or spoils and frame K shows exactly what frame K of the
# intact file shows, as the same build reads it. A file is listed where the older build keeps more
# frames in their slots, comes nearer the file's count of video chunks, or takes less than half the
# CPU time of the newer one by more than the noise; a time that looks so is measured three times
# more for each build, and the least counts, unless a read was stopped at the time limit: then its
# time is a floor of what it would take. Reads run in parallel under nice.
#
# Output: the files listed, by kind of damage, two lines each:
#   FILE LAYOUT CODING KIND: WHAT
#     count C, kept K; older: S in slot, F frames, T s; newer: S in slot, F frames, T s; better: WAYS
# and then a summary: the files read; for each build the frames in their slots of those that could
# be, the files whose frame count is the file's own, and the reads that failed or were stopped; and
# how many files the older build does better on in each way, with the kinds of damage they show.
# DIR/results/OLD-NEW/ keeps each read's output, figures.tsv with a line of figures for each file,
# and floors.txt with all that was printed.
#
# On 15 cores a run takes about three minutes, most of it the long tails of zeros; building a
# commit for the first time adds a minute or two.

set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
folder=$root/build/floors
seed=1
limit=30
noise=0.05
jobs=$(nproc)
commits=()
while [ $# -gt 0 ]; do
    case $1 in
        --folder) folder=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --timeout) limit=$2; shift 2 ;;
        --noise) noise=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        -h | --help) sed -n '2,/^$/s/^# \{0,1\}//p' "$0"; exit 0 ;;
        -*) echo "unknown option $1" >&2; exit 2 ;;
        *) commits+=("$1"); shift ;;
    esac
done
if [ ${#commits[@]} -lt 1 ] || [ ${#commits[@]} -gt 2 ]; then
    echo "usage: scripts/floors.sh [--folder DIR] [--seed N] [--timeout S] [--noise S] [--jobs N] OLD [NEW]" >&2
    exit 2
fi
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

log=$folder/build.log
say() { echo "floors: $*" >&2; }

# Configures the source folder $1 into $2 with the release preset's settings.
configure() {
    if [ -f "$1/CMakePresets.json" ]; then
        (cd "$1" && nice cmake --preset release -B "$2") >>"$log" 2>&1
    else
        nice cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release >>"$log" 2>&1
    fi
}

# Builds the targets after $2 in the build folder $1; tells where the log is if that fails.
build() {
    local dir=$1
    shift
    if ! nice cmake --build "$dir" --target "$@" >>"$log" 2>&1; then
        say "building $* in $dir failed; see $log"
        exit 1
    fi
}

# The read-video of commit $1, built in a folder of its own.
commit_build() {
    local sha dir
    sha=$(git -C "$root" rev-parse --verify --quiet "$1^{commit}") || {
        say "no commit $1"
        exit 2
    }
    dir=$folder/builds/$sha
    if [ ! -x "$dir/build/bench/read-video" ]; then
        say "building read-video at ${sha:0:12}"
        rm -rf "$dir"
        mkdir -p "$dir/source"
        git -C "$root" archive "$sha" | tar -x -C "$dir/source"
        configure "$dir/source" "$dir/build" || {
            say "configuring ${sha:0:12} failed; see $log"
            exit 1
        }
        build "$dir/build" read-video
    fi
    echo "$dir/build/bench/read-video"
}

: >"$log"
tree=$folder/builds/tree
say "building the working tree's programs in $tree"
[ -f "$tree/CMakeCache.txt" ] || configure "$root" "$tree" || {
    say "configuring the working tree failed; see $log"
    exit 1
}
tree_targets=(make-damaged-avis)
[ ${#commits[@]} -eq 2 ] || tree_targets+=(read-video)
build "$tree" "${tree_targets[@]}"

old_bin=$(commit_build "${commits[0]}")
old_name=$(git -C "$root" rev-parse --short "${commits[0]}^{commit}")
if [ ${#commits[@]} -eq 2 ]; then
    new_bin=$(commit_build "${commits[1]}")
    new_name=$(git -C "$root" rev-parse --short "${commits[1]}^{commit}")
else
    new_bin=$tree/bench/read-video
    new_name=tree
fi

# The corpus, made again only when its program or the seed changed.
corpus=$folder/corpus-$seed
stamp="$(sha256sum "$tree/bench/make-damaged-avis" | cut -d' ' -f1) $seed"
if [ "$(cat "$corpus/stamp" 2>/dev/null)" != "$stamp" ]; then
    say "writing the corpus into $corpus"
    rm -rf "$corpus"
    mkdir -p "$corpus"
    nice "$tree/bench/make-damaged-avis" "$corpus" "$seed" >/dev/null
    echo "$stamp" >"$corpus/stamp"
fi

results=$folder/results/$old_name-$new_name
rm -rf "$results"
mkdir -p "$results/old" "$results/new"
export old_bin new_bin corpus results limit

# Reads corpus file $2 with build $1 (old or new) into its output file, and prints the CPU seconds
# that the read took and how it ended: ok, failed or stopped.
read_with() {
    local bin out status=0 times
    [ "$1" = old ] && bin=$old_bin || bin=$new_bin
    out=$results/$1/${2//\//_}
    times=$( {
        TIMEFORMAT='%3U %3S'
        time (
            # A reader that never ends may not fill the disk or the memory.
            ulimit -f 65536 -v 8388608
            timeout -k 5 "$limit" "$bin" "$corpus/$2" --hashes >"$out.out" 2>"$out.err"
        )
    } 2>&1) || status=$?
    # The times come last, after what the shell may say of a read that a signal ended.
    local user system how=ok
    read -r user system <<<"${times##*$'\n'}"
    [ $status -eq 0 ] || how=failed
    [ $status -ne 124 ] && [ $status -ne 137 ] || how=stopped
    awk -v u="$user" -v s="$system" -v how=$how 'BEGIN { printf "%.3f %s\n", u + s, how }'
}

# Frames of the output $2 in their slots, of the chunks listed in $3, against the intact output $1;
# and the frames it has.
in_slot() {
    awk -F, -v ref="$1" -v kept="$3" '
        BEGIN {
            n = split(kept, ranges, ",")
            for (i = 1; i <= n; ++i) {
                if (split(ranges[i], ends, "-") == 2) for (k = ends[1]; k <= ends[2]; ++k) keep[k] = 1
            }
        }
        FILENAME == ref && $1 == "frame" { own[$2] = $3; next }
        FILENAME != ref && $1 == "frame" {
            ++frames
            if (($2 in keep) && ($2 in own) && own[$2] == $3) ++slots
        }
        END { printf "%d %d\n", slots, frames }' "$1" "$2"
}

# A line of figures for manifest line $1: the file, then for each build the frames in their
# slots, the frames, the CPU seconds and how the read ended.
figures() {
    local file intact kept line=""
    IFS=$'\t' read -r file intact _ _ _ _ kept _ <<<"$1"
    for build in old new; do
        local cpu how
        read -r cpu how < <(read_with $build "$file")
        line+=" $(in_slot "$results/$build/${intact//\//_}.ref" "$results/$build/${file//\//_}.out" "$kept") $cpu $how"
    done
    echo "$file$line"
}

# The least CPU seconds of three more reads of file $1 by each build.
retimed() {
    local line=$1
    for build in old new; do
        local best=""
        for _ in 1 2 3; do
            local cpu how
            read -r cpu how < <(read_with $build "$1")
            best=$(awk -v a="$best" -v b="$cpu" 'BEGIN { print (a == "" || b < a) ? b : a }')
        done
        line+=" $best"
    done
    echo "$line"
}
export -f read_with in_slot figures retimed

start=$(date +%s)
manifest=$corpus/manifest.tsv
files=$(($(wc -l <"$manifest") - 1))
say "reading the intact files with $old_name and $new_name"
for build in old new; do
    awk -F'\t' 'NR > 1 && $5 == "intact" { print $1 }' "$manifest" |
        nice xargs -d '\n' -P "$jobs" -I{} bash -c 'read_with "$1" "$2" >/dev/null' _ $build {}
    for out in "$results/$build"/intact_*.out; do cp "$out" "${out%.out}.ref"; done
done
say "reading $files files with both builds, $jobs at once"
tail -n +2 "$manifest" | nice xargs -d '\n' -P "$jobs" -I{} bash -c 'figures "$1"' _ {} \
    >"$results/raw.txt"
# A read that was stopped shows its slowness already; the others are measured again.
awk -v noise="$noise" '$5 == "ok" && $9 == "ok" && $4 * 2 < $8 && $8 - $4 > noise { print $1 }' \
    "$results/raw.txt" \
    >"$results/faster.txt"
if [ -s "$results/faster.txt" ]; then
    say "timing again $(wc -l <"$results/faster.txt") files that the older build seems to read faster"
    nice xargs -d '\n' -P "$jobs" -I{} bash -c 'retimed "$1"' _ {} <"$results/faster.txt" \
        >"$results/retimed.txt"
else
    : >"$results/retimed.txt"
fi
seconds=$(($(date +%s) - start))

# The figures beside the manifest's lines, in the manifest's order, and what is printed.
awk -F'\t' -v noise="$noise" -v old="$old_name" -v new="$new_name" -v seconds="$seconds" \
    -v figures="$results/figures.tsv" '
    FILENAME == ARGV[1] { split($0, f, " "); raw[f[1]] = $0; next }
    FILENAME == ARGV[2] { split($0, f, " "); oldBest[f[1]] = f[2]; newBest[f[1]] = f[3]; next }
    FNR == 1 {
        print "file\tlayout\tcoding\tkind\tcount\tkept\told_slots\told_frames\told_cpu\told_end" \
              "\tnew_slots\tnew_frames\tnew_cpu\tnew_end\tbetter\twhat" > figures
        next
    }
    {
        file = $1; layout = $3; coding = $4; kind = $5; count = $6; what = $8
        kept = 0
        n = split($7, ranges, ",")
        for (i = 1; i <= n; ++i) if (split(ranges[i], ends, "-") == 2) kept += ends[2] - ends[1] + 1
        split(raw[file], r, " ")
        os = r[2]; of = r[3]; oc = r[4]; oe = r[5]; ns = r[6]; nf = r[7]; nc = r[8]; ne = r[9]
        if (file in oldBest) { oc = oldBest[file]; nc = newBest[file] }
        ++read_; possible += kept
        oldSlots += os; newSlots += ns
        oldRight += (of == count); newRight += (nf == count)
        oldBad += (oe != "ok"); newBad += (ne != "ok")
        oldStopped += (oe == "stopped"); newStopped += (ne == "stopped")
        oldCpu += oc; newCpu += nc
        od = of - count; if (od < 0) od = -od
        nd = nf - count; if (nd < 0) nd = -nd
        better = ""
        if (os > ns) { better = better ",slots"; ++bySlots; kindsSlots[kind]++ }
        if (od < nd) { better = better ",count"; ++byCount; kindsCount[kind]++ }
        if (oc * 2 < nc && nc - oc > noise) { better = better ",speed"; ++bySpeed; kindsSpeed[kind]++ }
        better = substr(better, 2)
        printf "%s\t%s\t%s\t%s\t%d\t%d\t%d\t%d\t%.3f\t%s\t%d\t%d\t%.3f\t%s\t%s\t%s\n", file, layout,
               coding, kind, count, kept, os, of, oc, oe, ns, nf, nc, ne, better == "" ? "-" : better,
               what > figures
        if (better != "") {
            ++listed
            lines[kind] = lines[kind] sprintf("%s %s %s %s: %s\n  count %d, kept %d; %s: %d in slot, %d frames, %.2f s%s; %s: %d in slot, %d frames, %.2f s%s; better: %s\n",
                file, layout, coding, kind, what, count, kept,
                old, os, of, oc, oe == "ok" ? "" : " (" oe ")",
                new, ns, nf, nc, ne == "ok" ? "" : " (" ne ")", better)
            kinds[kind]++
        }
    }
    # The keys of `counts` into `order`, sorted; how many there are.
    function sorted(counts, order,    k, n, i, j, t) {
        n = 0
        for (k in counts) order[++n] = k
        for (i = 2; i <= n; ++i) for (j = i; j > 1 && order[j - 1] > order[j]; --j) {
            t = order[j]; order[j] = order[j - 1]; order[j - 1] = t
        }
        return n
    }
    function tally(counts,    order, n, i, s) {
        n = sorted(counts, order)
        for (i = 1; i <= n; ++i) s = s (i > 1 ? ", " : "") order[i] " " counts[order[i]]
        return n == 0 ? "" : " (" s ")"
    }
    END {
        o = sorted(kinds, order)
        for (i = 1; i <= o; ++i) {
            printf "== %s: %d files where %s does better\n%s", order[i], kinds[order[i]], old, lines[order[i]]
        }
        printf "\nfiles read: %d, in %d s\n", read_, seconds
        printf "%-6s in slot %d of %d, right count in %d files, %d reads failed or stopped (%d stopped), CPU %.1f s\n",
               old, oldSlots, possible, oldRight, oldBad, oldStopped, oldCpu
        printf "%-6s in slot %d of %d, right count in %d files, %d reads failed or stopped (%d stopped), CPU %.1f s\n",
               new, newSlots, possible, newRight, newBad, newStopped, newCpu
        printf "%s does better in %d files: more in slot in %d%s; nearer the count in %d%s; over twice as fast in %d%s\n",
               old, listed + 0, bySlots + 0, tally(kindsSlots), byCount + 0, tally(kindsCount),
               bySpeed + 0, tally(kindsSpeed)
    }' "$results/raw.txt" "$results/retimed.txt" "$manifest" | tee "$results/floors.txt"

# The intact files, as the two builds read them, should agree.
for ref in "$results/old"/*.ref; do
    name=$(basename "$ref")
    if ! cmp -s <(grep '^frame' "$ref") <(grep '^frame' "$results/new/$name"); then
        say "the two builds differ on the intact ${name%.ref}"
    fi
done
say "figures in $results/figures.tsv"
