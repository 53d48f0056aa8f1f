// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The side-by-side run of the memory model against fsrs-rs (through its npm binding) and
// ts-fsrs: random review histories (fixed seed), each review's stability, difficulty and
// interval compared. Started by review_reference.sh, which installs the packages.
//   node review_reference.mjs MODEL_PROGRAM [HISTORIES]
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';

const require = createRequire(process.cwd() + '/');
const { FSRSBinding, BindingMemoryState } = require('@open-spaced-repetition/binding');
const tsfsrs = require('ts-fsrs');

const program = process.argv[2];
const count = Number(process.argv[3] || 2000);
const W = [0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666, 0.796,
           1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542];
const RETENTION = 0.9;

// mulberry32: the same histories on every run.
let seed = 20270104;
const random = () => {
    seed |= 0; seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
};
const pick = (weights) => {
    let x = random() * weights.reduce((a, b) => a + b, 0);
    for (let i = 0; i < weights.length; ++i) if ((x -= weights[i]) < 0) return i;
    return weights.length - 1;
};
const uniform = (lo, hi) => lo + Math.floor(random() * (hi - lo + 1));

// Histories: 1 to 16 reviews; grades mostly good; gaps from the same day to 400 days, early
// and long-overdue reviews among them.
const histories = [];
for (let h = 0; h < count; ++h) {
    const n = uniform(1, 16);
    const reviews = [];
    for (let i = 0; i < n; ++i) {
        const grade = 1 + pick([15, 15, 55, 15]);
        const gap = [() => 0, () => uniform(1, 7), () => uniform(8, 60), () => uniform(61, 400)][
            pick([20, 30, 30, 20])]();
        reviews.push([grade, i === 0 ? 0 : gap]);
    }
    histories.push(reviews);
}

const input = histories.map((r) => r.map(([g, t]) => `${g} ${t}`).join(' ')).join('\n') + '\n';
const ours = execFileSync(program, { input, maxBuffer: 1 << 28 }).toString().trimEnd().split('\n')
    .map((l) => { const v = l.trim().split(/\s+/).map(Number); const s = [];
                  for (let i = 0; i + 2 < v.length; i += 3) s.push(v.slice(i, i + 3)); return s; });

const binding = new FSRSBinding(W);
const ts = new tsfsrs.FSRSAlgorithm(tsfsrs.generatorParameters({
    w: W, request_retention: RETENTION, maximum_interval: 36500, enable_fuzz: false,
    enable_short_term: true }));

const TOL = 1e-4;  // relative: fsrs-rs computes in 32-bit floats
const rel = (a, b) => Math.abs(a - b) / Math.max(Math.abs(b), 1e-9);
const references = {
    'fsrs-rs (binding)': (reviews) => {
        let m = null; const out = [];
        for (const [g, t] of reviews) {
            const next = binding.nextStates(m, RETENTION, t);
            const s = [null, next.again, next.hard, next.good, next.easy][g];
            m = new BindingMemoryState(s.memory.stability, s.memory.difficulty);
            out.push([s.memory.stability, s.memory.difficulty, s.interval]);
        }
        return out;
    },
    'ts-fsrs': (reviews) => {
        let m = null; const out = [];
        for (const [g, t] of reviews) {
            m = ts.next_state(m, t, g);
            out.push([m.stability, m.difficulty, ts.next_interval(m.stability, t)]);
        }
        return out;
    },
};

const reviews = histories.reduce((a, r) => a + r.length, 0);
console.log('| reference | histories | reviews | histories that disagree | max. rel. difference S | max. rel. difference D | intervals that differ |');
console.log('|---|---|---|---|---|---|---|');
let failed = false;
for (const [name, run] of Object.entries(references)) {
    let disagree = 0, maxS = 0, maxD = 0, intervals = 0;
    histories.forEach((h, i) => {
        const theirs = run(h);
        let bad = false;
        theirs.forEach(([s, d, ivl], k) => {
            const [os, od, oi] = ours[i][k];
            const ds = rel(os, s), dd = rel(od, d);
            maxS = Math.max(maxS, ds); maxD = Math.max(maxD, dd);
            // The binding gives the interval before rounding: a half on the edge is rounding.
            const exact = Math.min(Math.max(ivl, 1), 36500);
            const rounded = Math.round(exact);
            const onEdge = Math.abs(exact - Math.floor(exact) - 0.5) < 1e-3;
            if (rounded !== oi && !onEdge) { ++intervals; bad = true; }
            if (ds > TOL || dd > TOL) bad = true;
        });
        if (bad) ++disagree;
    });
    if (disagree) failed = true;
    console.log(`| ${name} | ${histories.length} | ${reviews} | ${disagree} | ${maxS.toExponential(1)} | ${maxD.toExponential(1)} | ${intervals} |`);
}
process.exit(failed ? 1 : 0);
