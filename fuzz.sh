#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# each for the given number of seconds (default 60) from a seed corpus of the test fixtures and the
# sample database. A finding stops its target, is kept under build/fuzz/findings and fails the run;
# each one becomes a fixture in tests/fixtures/fuzz and a case in the ordinary tests.
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts/setup.sh

seconds=${1:-60}
fuzz_packages=(clang libclang-rt-14-dev)
fuzz_missing=()
for p in "${fuzz_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fuzz_missing+=("$p")
done
if [ ${#fuzz_missing[@]} -gt 0 ]; then
    echo "Installing: ${fuzz_missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${fuzz_missing[@]}" >/dev/null
fi

build=${TSM_FUZZ_BUILD_DIR:-build/fuzz}
targets=(fuzz_inifile fuzz_inifilewrite fuzz_langtable fuzz_leistdaten fuzz_auswert)
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSM_FUZZ=ON \
    -DTSM_SANITIZE=OFF -DTSM_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" tsmdata

# Seed corpora, made afresh on every run.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{fuzz_inifile,fuzz_inifilewrite,fuzz_langtable,fuzz_leistdaten,fuzz_auswert} "$build/corpus" \
    "$build/findings"
library_files=(tests/fixtures/inifile/* tests/fixtures/fuzz/inifile-*)
# The sample database as the program reads it, once it exists.
if [ -f "$build/bin/tsmdaten.bib" ]; then
    library_files+=("$build/bin/tsmdaten.bib")
fi
n=0
for f in "${library_files[@]}"; do
    cp "$f" "$seeds/fuzz_inifile/$n-$(basename "$f")"
    # Performance rows of the file, each behind a flag byte (plain, fixed-speed, brine/water).
    text=$(head -c 2 "$f" | od -An -tx1 | tr -d ' ')
    if [ "$text" = "fffe" ]; then
        tail -c +3 "$f" | iconv -f UTF-16LE -t UTF-8 2>/dev/null || true
    else
        iconv -f LATIN1 -t UTF-8 "$f"
    fi | { grep -a -i '^leistdaten[^=]*=' || true; } | cut -d= -f2- | tr -d '\r' | head -n 200 | while IFS= read -r row; do
        printf '\x00%s' "$row" >"$seeds/fuzz_leistdaten/$n-$RANDOM$RANDOM"
    done
    n=$((n + 1))
done
cp tests/fixtures/fuzz/leistdaten-* "$seeds/fuzz_leistdaten/"
# Rows in each stored form: with and without COPs, scrambled flag set, odd numbers.
for row in "4.500#3.200#-5#8.123#7.500#1.800#2.346#6.400#5.200#50#60#2#" "-5#8#7.5#2#2.5#6.08#5.1#50#60#0#" \
    "abc#12abc#nan#inf#1e300#-1e999#2#2.5#6#5#50#60#"; do
    printf '\x00%s' "$row" >"$seeds/fuzz_leistdaten/row-$RANDOM$RANDOM"
    printf '\x03%s' "$row" >"$seeds/fuzz_leistdaten/row-$RANDOM$RANDOM"
done
# Writes of the store: section, key and value as UTF-16 texts, each ended by U+FFFF; texts of every
# kind the file's lines cannot hold as they are.
n=0
for w in "Projekt|Notiz|Zeile 1\nZeile 2\n[Neue Sektion]\nHaus=kaputt|" "Tarife|1|  vorn|S|a=b|  beide  |" \
    "Neu\nSektion|\"k\"|\"v\"|WPumpen|x|[y|S|C:\\\\neu|\\\\n|"; do
    printf '%b' "$w" | tr '|' '\377' | iconv -f LATIN1 -t UTF-16LE | sed 's/\xff\x00/\xff\xff/g' \
        >"$seeds/fuzz_inifilewrite/$n"
    n=$((n + 1))
done
# The language tables in their resource form (UTF-16LE with mark, CR LF lines), a part of each.
for lang in resources/*/lang.txt; do
    name=$(basename "$(dirname "$lang")")
    { printf '\xff\xfe'; head -n 300 "$lang" | sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE; } \
        >"$seeds/fuzz_langtable/$name.lng"
done
# The evaluation's inputs are read from their end: the last byte chooses the base project, the
# ones before it the heat pump and the tariff; the rest change values of the records, each change
# a byte for the field, one for the form of its value and up to eight for the number. Short seeds
# choose the projects; long ones, the same on every run, change many values at once.
for p in 0 1 2 3 4 5 6; do
    printf "\\x0$p" >"$seeds/fuzz_auswert/base-$p"
    printf "\\x00\\x0$p\\x0$p" >"$seeds/fuzz_auswert/pump-$p"
done
RANDOM=36
for n in $(seq 1 32); do
    length=$((64 + RANDOM % 960))
    bytes=""
    for ((i = 0; i < length; i++)); do
        printf -v octal '\\%03o' $((RANDOM % 256))
        bytes+=$octal
    done
    printf "$bytes" >"$seeds/fuzz_auswert/changes-$n"
done
cp tests/fixtures/fuzz/auswert-* "$seeds/fuzz_auswert/" 2>/dev/null || true
# The evaluation runs slowly: left to grow by itself its input would stay as short as the first
# seeds; a kilobyte holds about a hundred changes of values.
declare -A max_len=([fuzz_auswert]=1024)
declare -A len_control=([fuzz_auswert]=0)

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
status=0
summary=()
for t in "${targets[@]}"; do
    corpus="$build/corpus/$t"
    mkdir -p "$corpus"
    log="$build/$t.log"
    echo "== $t: ${seconds} s"
    if "$build/fuzz-bin/$t" "$corpus" "$seeds/$t" -max_total_time="$seconds" \
        -max_len="${max_len[$t]:-65536}" -len_control="${len_control[$t]:-100}" -timeout=20 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/findings/$t-" >"$log" 2>&1; then
        result="no finding"
    else
        result="FINDING (see $log and $build/findings)"
        status=1
    fi
    done_line=$(grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE|INITED)' "$log" | tail -n 1 || true)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    summary+=("$(printf '%-16s %10s runs %8s exec/s  cov %6s  ft %6s  %s' "$t" "${runs:-?}" "${rate:-?}" \
        "${cov:-?}" "${ft:-?}" "$result")")
done
echo
printf '%s\n' "${summary[@]}"
exit $status
