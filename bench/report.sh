#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs every benchmark program of a build once (each executable in <build>/bench, with
# --benchmark_format=json), times the program's start through its start-up trace, and prints one
# table: each figure, its goal and whether it meets it. Exits 1 only when a figure misses its goal
# by more than 50 % (the machines are noisy); a program that fails or skips shows as such.
#
#   bench/report.sh [build-folder]        (default: build; build the bench targets first)
#   BENCH_FILTER=<regex>                  passed on as --benchmark_filter
#   STARTUP_RUNS=<n>                      start-up runs, the median is reported (default 3)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../build}"
exec python3 - "$build" <<'EOF'
import json, os, re, shutil, signal, statistics, subprocess, sys, tempfile, time

build = os.path.abspath(sys.argv[1])
bench_dir = os.path.join(build, "bench")
app_dir = os.path.join(build, "app")
env = dict(os.environ)
env.setdefault("QT_QPA_PLATFORM", "offscreen")
env.setdefault("SDL_AUDIODRIVER", "dummy")

DEVICE_PERIOD_MS = 512 / 44100 * 1000  # the engine's buffer at 44.1 kHz

# Goals by benchmark name (the part before the first "/" unless the full name is listed):
# (kind, value, unit) with kind "max" (figure <= value) or "min" (figure >= value). A value
# of None means a figure without a goal of its own.
GOALS = {
    "startup/exec_to_splash_painted": ("max", 300, "ms"),
    "startup/splash_closed_to_main_painted": ("max", 100, "ms"),
    "startup/resident_after_start": ("max", 150, "MB"),
    "resident": ("max", 150, "MB"),  # every resident_MB counter
    # what opening every page ten more times adds; the allocator keeps some slack
    "BM_ResidentGrowthTenRounds": ("max", 1.0, "MB"),
    "BM_PageChange": ("max", 30, "ms"),
    "BM_LoadTextPart": ("max", 1, "ms"),
    "BM_LoadWholeLesson": ("max", 1, "ms"),
    "BM_LoadWordPart": ("max", 1, "ms"),
    # a course file opened (its key set and checked) on the first use of its alias
    "BM_OpenProtectedFile": ("max", 3, "ms"),
    # a click on the word page right after start-up, the course files still closed
    "BM_FirstClickWordPage": ("max", 30, "ms"),
    "BM_PronunciationScore": ("max", 30, "ms"),
    "BM_GridClickToFirstSample": ("max", 25, "ms"),
    # stretched as it plays: the same whatever the clip's length and the speed
    "BM_GridClickOtherRowToFirstSample": ("max", 12, "ms"),
    "BM_LoadTempoPlayToFirstSample": ("max", 25, "ms"),
    # one device period plus the decode of the same file (filled in from BM_DecodeOnly)
    "BM_PlaySoundToFirstSample": ("max", None, "ms"),
    "BM_Mp3Export/throughput_vs_encode": ("min", 0.9, "x"),
    "BM_ReplayLog": ("max", 150, "ms"),
    # a change of rule at five years of a heavy learner: the replay on its worker
    "BM_ReplayLog/1000000": ("max", 300, "ms"),
    # a start's read of the stored copy of the cards
    "BM_OpenReviews": ("max", 10, "ms"),
    # the start with a million reviews, against the start with none
    "startup/main_painted_1000000_reviews_over_empty": ("max", 10, "ms"),
    # the learner's parameters fitted to 30,000 reviews on two threads
    "BM_FitParameters": ("max", 1000, "ms"),
    # the settings window's workload curve for 10,000 words, off the GUI thread
    "BM_WorkloadCurve": ("max", 1000, "ms"),
    "BM_DueCount": ("max", 5, "ms"),
    "BM_OpenStatistics": ("max", 50, "ms"),
}

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

rows = []  # (figure, value, unit, goal text, verdict, severe, cpu ms or None)
notes = []


def verdict(kind, goal, value):
    if goal is None or value is None:
        return "-", False
    if kind == "max":
        ok, severe = value <= goal, value > goal * 1.5
    else:
        ok, severe = value >= goal, value < goal * 0.5
    return ("yes" if ok else ("NO (>50%)" if severe else "no")), severe


def add(figure, value, unit, key=None, goal_override=None, cpu=None):
    kind, goal, _ = GOALS.get(key or figure, ("max", None, unit))
    if goal_override is not None:
        goal = goal_override
    text = "-" if goal is None else ("%s %s %s" % ("<=" if kind == "max" else ">=",
                                                   fmt(goal), unit))
    v, severe = verdict(kind, goal, value)
    rows.append((figure, value, unit, text, v, severe, cpu))


def fmt(x):
    if x is None:
        return "-"
    return ("%.3f" % x) if abs(x) < 10 else ("%.1f" % x)


def run_benchmarks():
    results = {}
    if not os.path.isdir(bench_dir):
        notes.append("no %s: build the benchmarks first" % bench_dir)
        return results
    for name in sorted(os.listdir(bench_dir)):
        path = os.path.join(bench_dir, name)
        if not (os.path.isfile(path) and os.access(path, os.X_OK)):
            continue
        args = [path, "--benchmark_format=json"]
        if os.environ.get("BENCH_FILTER"):
            args.append("--benchmark_filter=" + os.environ["BENCH_FILTER"])
        print("running %s ..." % name, file=sys.stderr, flush=True)
        try:
            p = subprocess.run(args, env=env, capture_output=True, text=True, timeout=1200)
        except subprocess.TimeoutExpired:
            notes.append("%s: timed out" % name)
            continue
        try:
            data = json.loads(p.stdout)
        except ValueError:
            notes.append("%s: exit %d, no JSON output: %s" % (name, p.returncode,
                                                            p.stderr.strip()[-300:]))
            continue
        if p.returncode != 0:
            notes.append("%s: exit %d" % (name, p.returncode))
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate":
                continue
            results[b["name"]] = (name, b)
    return results


def time_ms(b):
    return b["real_time"] * TO_MS.get(b.get("time_unit", "ns"), 1e-6)


def report_benchmarks(results):
    decode = results.get("BM_DecodeOnly")
    for full, (program, b) in results.items():
        base = full.split("/")[0]
        shown = re.sub(r"/(manual_time|iterations:\d+|real_time)", "", full)
        if b.get("error_occurred"):
            rows.append((shown, None, "", "-", "error: " + b.get("error_message", ""), False,
                         None))
            continue
        if "resident_MB" in b:
            add(shown + " (resident)", b["resident_MB"], "MB", key="resident")
            if "growth_MB" in b:
                add(shown + " (growth)", b["growth_MB"], "MB", key=base)
            continue
        if base == "BM_PlaySoundToFirstSample" and decode:
            add(shown, time_ms(b), "ms", key=base,
                goal_override=DEVICE_PERIOD_MS + time_ms(decode[1]))
            continue
        # The CPU time of the benchmark's thread beside the elapsed time: on a busy machine the
        # gap is time spent waiting for a CPU. (Timed by hand, the thread's CPU means nothing.)
        unit_ms = TO_MS.get(b.get("time_unit", "ns"), 1e-6)
        cpu = None if "manual_time" in full else b["cpu_time"] * unit_ms
        if "thread_cpu_ms" in b:  # a span timed by hand that measured its thread's CPU itself
            cpu = b["thread_cpu_ms"]
        add(shown, time_ms(b), "ms", key=full if full in GOALS else base, cpu=cpu)
    export, encode = results.get("BM_Mp3Export"), results.get("BM_EncodeOnly")
    if export and encode:
        for rate in ("bytes_per_second", "items_per_second"):
            if rate in export[1] and rate in encode[1] and encode[1][rate]:
                add("BM_Mp3Export throughput / BM_EncodeOnly", export[1][rate] / encode[1][rate],
                    "x", key="BM_Mp3Export/throughput_vs_encode")
                break
        else:
            notes.append("BM_Mp3Export/BM_EncodeOnly: no common throughput counter")


def resident_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return None


def startup_once(folder):
    trace = os.path.join(folder, "startup-trace.txt")
    if os.path.exists(trace):
        os.remove(trace)
    for name in ("Config.ini",):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    e = dict(env, VELARO_STARTUP_TRACE=trace)
    p = subprocess.Popen([os.path.join(folder, "velaro")], env=e, cwd=folder,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    marks, rss = {}, None
    try:
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and p.poll() is None:
            time.sleep(0.05)
            try:
                with open(trace) as f:
                    marks = dict((l.split()[0], [float(x) for x in l.split()[1:]])
                                 for l in f if l.strip())
            except (OSError, ValueError, IndexError):
                continue
            if "main_painted" in marks:
                time.sleep(0.5)  # let the first events after the paint settle
                rss = resident_mb(p.pid)
                break
    finally:
        if p.poll() is None:
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
    return marks, rss


def startup_runs(folder, runs):
    splash, main, splash_cpu, main_cpu, rss, raw = [], [], [], [], [], []
    for _ in range(runs):
        print("starting the program ...", file=sys.stderr, flush=True)
        marks, r = startup_once(folder)
        # Each mark: milliseconds since exec, and the GUI thread's CPU time by then.
        if "splash_painted" in marks:
            splash.append(marks["splash_painted"][0])
            splash_cpu.append(marks["splash_painted"][-1])
        if "main_painted" in marks and "splash_closed" in marks:
            main.append(marks["main_painted"][0] - marks["splash_closed"][0])
            main_cpu.append(marks["main_painted"][-1] - marks["splash_closed"][-1])
        if r is not None:
            rss.append(r)
        raw.append(" ".join("%s=%.0f/%.0f" % (k, v[0], v[-1]) for k, v in marks.items()))
    return splash, main, splash_cpu, main_cpu, rss, raw


def report_startup():
    binary = os.path.join(app_dir, "velaro")
    if not os.path.exists(binary):
        notes.append("no %s: start-up not measured" % binary)
        return
    runs = int(os.environ.get("STARTUP_RUNS", "3"))
    with tempfile.TemporaryDirectory(prefix="velaro-startup-") as tmp:
        # A copy of the program folder, so that the runs leave the developer's Config.ini alone.
        folder = os.path.join(tmp, "app")
        shutil.copytree(app_dir, folder, symlinks=True)
        log = os.path.join(folder, "data", "Review.db")
        for name in ("", "-wal", "-shm", ".kept"):
            if os.path.exists(log + name):
                os.remove(log + name)
        splash, main, splash_cpu, main_cpu, rss, raw = startup_runs(folder, runs)
        # The same start with five years of a heavy learner in the review log; one start first
        # stores the copy of the cards, as the learner's first start after an update would.
        history = os.path.join(build, "tools", "review_history")
        heavy_main, heavy_cpu, heavy_raw = [], [], []
        if os.path.exists(history):
            subprocess.run([history, log, "1000000"], check=True)
            startup_runs(folder, 1)
            _, heavy_main, _, heavy_cpu, _, heavy_raw = startup_runs(folder, runs)
        else:
            notes.append("no %s: start-up with 1,000,000 reviews not measured" % history)
    if not splash:
        notes.append("start-up: no trace written")
        return
    # Beside each span, the CPU the GUI thread used in it: what the start costs without waiting
    # for a CPU on a busy machine (shown, not judged).
    add("startup: exec to splash painted (median of %d)" % len(splash),
        statistics.median(splash), "ms", key="startup/exec_to_splash_painted",
        cpu=statistics.median(splash_cpu))
    if main:
        add("startup: splash closed to main window painted (median of %d)" % len(main),
            statistics.median(main), "ms", key="startup/splash_closed_to_main_painted",
            cpu=statistics.median(main_cpu))
    if main and heavy_main:
        add("startup: the same with 1,000,000 reviews (median of %d)" % len(heavy_main),
            statistics.median(heavy_main), "ms", key="startup/splash_closed_to_main_painted",
            cpu=statistics.median(heavy_cpu))
        add("startup: 1,000,000 reviews over the empty log",
            statistics.median(heavy_main) - statistics.median(main), "ms",
            key="startup/main_painted_1000000_reviews_over_empty",
            cpu=statistics.median(heavy_cpu) - statistics.median(main_cpu))
    if rss:
        add("startup: resident after start (real binary)", statistics.median(rss), "MB",
            key="startup/resident_after_start")
    for i, line in enumerate(raw):
        notes.append("start-up run %d (ms since exec / GUI-thread CPU ms): %s" % (i + 1, line))
    for i, line in enumerate(heavy_raw):
        notes.append("start-up run %d with 1,000,000 reviews: %s" % (i + 1, line))


def load():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "?"


load_before = load()
results = run_benchmarks()
report_benchmarks(results)
report_startup()
load_after = load()

width = max([len(r[0]) for r in rows] + [6])
print()
print("Load average (1/5/15 min) %s before, %s after; %d CPUs" % (load_before, load_after,
                                                                    os.cpu_count() or 0))
print("%-*s  %12s  %-14s  %-10s  %s" % (width, "figure", "value", "goal", "meets?",
                                         "thread CPU"))
print("-" * (width + 54))
for figure, value, unit, goal, v, _, cpu in rows:
    value_text = "-" if value is None else "%s %s" % (fmt(value), unit)
    cpu_text = "" if cpu is None else "%s ms" % fmt(cpu)
    print("%-*s  %12s  %-14s  %-10s  %s" % (width, figure, value_text, goal, v, cpu_text))
for n in notes:
    print("note: " + n)
severe = [r[0] for r in rows if r[5]]
if severe:
    print("\nmore than 50 %% over goal: %s" % ", ".join(severe))
sys.exit(1 if severe else 0)
EOF
