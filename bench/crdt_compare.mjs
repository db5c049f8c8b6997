// The map workloads of bench/crdt_bench.cpp run side by side with our
// document, yjs and ywasm (yrs compiled to WebAssembly), each workload in a
// process of its own: the time, and the growth of the peak resident size
// over the size before the workload in a process that runs it once. Prints
// a Markdown table: warm times (the median of --reps runs in one process),
// cold times (a process's only run) and memory.
//
//   node bench/crdt_compare.mjs [--ours build/release/bench/bench_crdt_bench] [--reps 5] [--rounds 3] [--only B1,B4]
//
// Each figure is the best of --rounds processes; the three libraries take
// turns in each round.
//
// ywasm 0.28 keeps a Uint8Array given to YMap.set as an object of its
// indices, so its B4 stores 200-character texts instead of 200-byte buffers;
// the inputs of B5 to B7 are the same bytes for all three.
import { execFileSync } from 'node:child_process'
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import os from 'node:os'
import path from 'node:path'
import { fileURLToPath, pathToFileURL } from 'node:url'

const here = fileURLToPath(import.meta.url)
const root = path.dirname(path.dirname(here))
const modules = path.join(root, 'node_modules')
const Y = await import(pathToFileURL(path.join(modules, 'yjs/dist/yjs.mjs')).href)

const adapters = {
  yjs: async () => ({
    doc: (id) => { const d = new Y.Doc(); d.clientID = id; return d },
    map: (d, name) => d.getMap(name),
    set: (d, m, k, v) => d.transact(() => m.set(k, v)),
    transact: (d, f) => d.transact(() => f(null)),
    setIn: (m, k, v) => m.set(k, v),
    apply: (d, u) => Y.applyUpdate(d, u),
    state: (d, sv) => Y.encodeStateAsUpdate(d, sv),
    sv: (d) => Y.encodeStateVector(d),
    size: (m) => m.size,
    get: (m, k) => m.get(k),
    bytes: (b) => b,
  }),
  ywasm: async () => {
    const W = await import(pathToFileURL(path.join(modules, 'ywasm/ywasm.js')).href)
    return {
      doc: (id) => new W.YDoc({ clientID: id }),
      map: (d, name) => d.getMap(name),
      set: (d, m, k, v) => m.set(k, v),
      transact: (d, f) => { const t = d.beginTransaction(null); f(t); t.commit(); t.free() },
      setIn: (m, k, v, t) => m.set(k, v, t),
      apply: (d, u) => W.applyUpdate(d, u, null),
      state: (d, sv) => W.encodeStateAsUpdate(d, sv),
      sv: (d) => W.encodeStateVector(d),
      size: (m) => m.length(),
      get: (m, k) => m.get(k),
      bytes: (b) => String.fromCharCode(...b.subarray(0, 2)) + 'x'.repeat(b.length - 2),
    }
  },
}

const check = (ok, what) => { if (!ok) throw new Error('workload check failed: ' + what) }
const eq = (a, b) => a.length === b.length && a.every((x, i) => x === b[i])

// lib0 writers, for the hand-made inputs of B6 and B7.
const writer = () => {
  const out = []
  const w = {
    uint: (v) => { while (v > 0x7f) { out.push(0x80 | (v & 0x7f)); v = Math.floor(v / 128) } out.push(v) },
    int: (v) => { out.push((v > 0x3f ? 0x80 : 0) | (v & 0x3f)); v = Math.floor(v / 64); if (v > 0) w.uint(v) },
    text: (s) => { const b = Buffer.from(s); w.uint(b.length); out.push(...b) },
    byte: (b) => out.push(b),
    done: () => new Uint8Array(out),
  }
  return w
}

const fill = (A, d, maps, txns, per) => {
  const refs = []
  for (let i = 0; i < maps; i++) refs.push(A.map(d, 'map_' + i))
  const value = new Uint8Array(200)
  let n = 0
  for (let t = 0; t < txns; t++) {
    A.transact(d, (txn) => {
      for (let i = 0; i < per; i++, n++) {
        value[0] = n & 255
        value[1] = (n >> 8) & 255
        A.setIn(refs[n % maps], 'record-' + n, A.bytes(value.slice()), txn)
      }
    })
  }
}

// The clients of B8.
const pendingClients = 50000

const workloads = {
  B1: { run: (A) => {
    const d = A.doc(1); const m = A.map(d, 'm')
    for (let i = 0; i < 20000; i++) A.set(d, m, 'k' + (i % 1000), i)
    check(A.size(m) === 1000, 'B1 keys')
  } },
  B2: { run: (A) => {
    const a = A.doc(1); const b = A.doc(2); const ma = A.map(a, 'm'); const mb = A.map(b, 'm')
    for (let i = 0; i < 5000; i++) { A.set(a, ma, 'k' + (i % 100), i); A.set(b, mb, 'k' + (i % 100), -i) }
    const toA = A.state(b, A.sv(a)); const toB = A.state(a, A.sv(b))
    A.apply(a, toA); A.apply(b, toB)
    check(eq(A.sv(a), A.sv(b)), 'B2 converges')
  } },
  B3: { run: (A) => {
    const states = []
    for (let c = 0; c < 20; c++) {
      const d = A.doc(c + 1); const m = A.map(d, 'm')
      for (let i = 0; i < 1000; i++) A.set(d, m, 'k' + ((i * 7 + c) % 500), i)
      states.push(A.state(d))
    }
    const target = A.doc(100)
    for (const s of states) A.apply(target, s)
    check(A.size(A.map(target, 'm')) === 500, 'B3 keys')
  } },
  B4: { run: (A) => fill(A, A.doc(1), 30, 1000, 100) },
  B5: { run: (A, input) => { const d = A.doc(2); A.apply(d, input); check(A.size(A.map(d, 'map_0')) === 5000, 'B5 keys') } },
  B6: { run: (A, input) => { const d = A.doc(1000000); A.apply(d, input); check(A.size(A.map(d, 'm')) === 500, 'B6 keys'); A.state(d) } },
  B7: { run: (A, input) => { const d = A.doc(1); A.apply(d, input); check(A.state(d).length > input.length / 2, 'B7 state') } },
  // The first value (of client 50,001), which all the others wait for, is made beforehand.
  B8: { prepare: (A, input) => {
    const w = writer()
    w.uint(1); w.uint(1); w.uint(pendingClients + 1); w.uint(0); w.byte(0x28); w.uint(1); w.text('m'); w.text('k'); w.uint(1); w.byte(0x7d); w.int(pendingClients + 1); w.uint(0)
    const first = w.done()
    return () => {
      const d = A.doc(1); const m = A.map(d, 'm')
      A.apply(d, input)
      check(A.get(m, 'k') === undefined, 'B8 waits')
      A.apply(d, first)
      check(A.get(m, 'k') === 1, 'B8 value')
      check(A.state(d).length > input.length, 'B8 state')
    }
  } },
  B9: { prepare: (A, input) => {
    const d = A.doc(2); A.apply(d, input)
    return () => check(A.state(d).length === input.length, 'B9 state')
  } },
  // B7's delete set and B8's waiting updates, loaded beforehand, written back.
  B10: { prepare: (A, input) => {
    const d = A.doc(1); A.apply(d, input)
    return () => check(A.state(d).length >= input.length, 'B10 state')
  } },
  B11: { prepare: (A, input) => {
    const d = A.doc(1); A.map(d, 'm'); A.apply(d, input)
    return () => check(A.state(d).length >= input.length, 'B11 state')
  } },
}

// The inputs, made with yjs (the same bytes crdt_bench.cpp makes).
const b5Input = async () => { const A = await adapters.yjs(); const d = A.doc(1); fill(A, d, 10, 500, 100); return A.state(d) }
const inputs = {
  B5: b5Input,
  B6: async () => {
    const S = 20000; const K = 500; const w = writer()
    w.uint(S)
    for (let s = S - 1; s >= 0; s--) {
      w.uint(1); w.uint(s + 1); w.uint(0)
      const live = s >= S - K
      if (s < K) { w.byte(0x21); w.uint(1); w.text('m'); w.text('k' + s) } else { w.byte(live ? 0xa8 : 0xa1); w.uint(s - K + 1); w.uint(0) }
      w.uint(1)
      if (live) { w.byte(0x7d); w.int(s) }
    }
    w.uint(S - K)
    for (let s = S - K - 1; s >= 0; s--) { w.uint(s + 1); w.uint(1); w.uint(0); w.uint(1) }
    return w.done()
  },
  B7: async () => { const w = writer(); w.uint(0); w.uint(200000); for (let c = 200000; c >= 1; c--) { w.uint(c); w.uint(1); w.uint(0); w.uint(1) } return w.done() },
  // Client c sets m.k over the value of client c + 1 (clock 0), highest client first.
  B8: async () => {
    const w = writer()
    w.uint(pendingClients)
    for (let c = pendingClients; c >= 1; c--) { w.uint(1); w.uint(c); w.uint(0); w.byte(0xa8); w.uint(c + 1); w.uint(0); w.uint(1); w.byte(0x7d); w.int(c) }
    w.uint(0)
    return w.done()
  },
  B9: b5Input,
}
inputs.B10 = inputs.B7
inputs.B11 = inputs.B8

const args = process.argv.slice(2)
const opt = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback }

if (args[0] === '--worker') {
  const [, lib, name, repsText, inputFile] = args
  const A = await adapters[lib]()
  const input = inputFile ? new Uint8Array(readFileSync(inputFile)) : null
  // VmHWM, unlike maxRSS, starts anew at exec (maxRSS would count the
  // driver that forked this process).
  const statusKb = (field) => Number(readFileSync('/proc/self/status', 'utf8').match(new RegExp(field + ':\\s+(\\d+)'))[1])
  globalThis.gc?.()
  const before = statusKb('VmRSS')
  const w = workloads[name]
  const run = w.prepare ? w.prepare(A, input) : () => w.run(A, input)
  const ms = []
  for (let r = 0; r < Number(repsText); r++) {
    const t0 = process.hrtime.bigint()
    run()
    ms.push(Number(process.hrtime.bigint() - t0) / 1e6)
  }
  ms.sort((a, b) => a - b)
  console.log(JSON.stringify({ ms: ms[ms.length >> 1], peak_kb: Math.max(0, statusKb('VmHWM') - before) }))
} else {
  const ours = opt('--ours', path.join(root, 'build/release/bench/bench_crdt_bench'))
  const reps = opt('--reps', '5')
  const rounds = Number(opt('--rounds', '3'))
  const only = opt('--only', Object.keys(workloads).join(',')).split(',')
  const run = (file, argv) => JSON.parse(execFileSync(file, argv, { encoding: 'utf8', maxBuffer: 1 << 20 }).trim().split('\n').pop())
  // Inputs go to every process as a file, so that making them counts for
  // no one's time or memory.
  const dir = mkdtempSync(path.join(os.tmpdir(), 'crdt-compare-'))
  const files = {}
  for (const name of only) {
    if (!inputs[name]) continue
    files[name] = path.join(dir, name + '.bin')
    writeFileSync(files[name], await inputs[name]())
  }
  const once = (lib, name, r) => {
    const input = files[name] ? [files[name]] : []
    const argv = lib === 'ours' ? ['--workload', name, '--reps', r, ...(input.length ? ['--input', input[0]] : [])]
      : ['--expose-gc', here, '--worker', lib, name, r, ...input]
    return run(lib === 'ours' ? ours : process.execPath, argv)
  }
  // Rounds of the three in turn, so that a busy machine slows all alike;
  // each figure is the best round's.
  const libs = ['ours', 'yjs', 'ywasm']
  const measure = (name) => {
    const best = Object.fromEntries(libs.map((l) => [l, { ms: Infinity, cold: Infinity, mb: Infinity }]))
    for (let round = 0; round < rounds; round++) {
      for (const lib of libs) {
        best[lib].ms = Math.min(best[lib].ms, once(lib, name, reps).ms)
        const one = once(lib, name, '1')
        best[lib].cold = Math.min(best[lib].cold, one.ms)
        best[lib].mb = Math.min(best[lib].mb, one.peak_kb / 1024)
      }
    }
    return best
  }
  const rows = ['| workload | ours ms | yjs ms | ywasm ms | ours cold | yjs cold | ywasm cold | ours MB | yjs MB | ywasm MB | ywasm / ours | ywasm / ours cold |',
    '|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|']
  for (const name of only) {
    const r = measure(name)
    const f = (x) => x.toFixed(x < 10 ? 2 : 1)
    rows.push(`| ${name} | ${f(r.ours.ms)} | ${f(r.yjs.ms)} | ${f(r.ywasm.ms)} | ${f(r.ours.cold)} | ${f(r.yjs.cold)} | ${f(r.ywasm.cold)} | ${f(r.ours.mb)} | ${f(r.yjs.mb)} | ${f(r.ywasm.mb)} | ${(r.ywasm.ms / r.ours.ms).toFixed(1)}× | ${(r.ywasm.cold / r.ours.cold).toFixed(1)}× |`)
    console.error(rows[rows.length - 1])
  }
  rmSync(dir, { recursive: true })
  console.log(rows.join('\n'))
}
