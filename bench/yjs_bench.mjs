// The workloads of bench/crdt_bench.cpp run with yjs, for comparison.
//   node bench/yjs_bench.mjs          median times in milliseconds
//   node bench/yjs_bench.mjs memory   peak resident size after running each once
import path from 'node:path'
import { fileURLToPath, pathToFileURL } from 'node:url'

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)))
const Y = await import(pathToFileURL(path.join(root, 'node_modules/yjs/dist/yjs.mjs')).href)

const MAPS = 30; const TRANSACTIONS = 1000; const PER_TRANSACTION = 100; const REMOTE = 10000

const fill = (doc) => {
  const maps = []
  for (let i = 0; i < MAPS; i++) maps.push(doc.getMap('map_' + i))
  let n = 0
  for (let t = 0; t < TRANSACTIONS; t++) {
    doc.transact(() => {
      for (let i = 0; i < PER_TRANSACTION; i++, n++) {
        const value = new Uint8Array(200)
        value[0] = n & 255
        value[1] = (n >> 8) & 255
        maps[n % MAPS].set('record-' + n, value)
      }
    })
  }
}

const newDoc = (id) => { const d = new Y.Doc(); d.clientID = id; return d }

const remoteUpdates = () => {
  const remote = newDoc(424242)
  const m = remote.getMap('strokes_map')
  const updates = []
  remote.on('update', (u) => updates.push(u))
  for (let i = 0; i < REMOTE; i++) {
    remote.transact(() => m.set('stroke-' + (i % 1000), new Uint8Array(16).fill(i & 255)))
  }
  return updates
}

const applyAll = (doc, updates) => { for (const u of updates) Y.applyUpdate(doc, u, 'remote') }

if (process.argv[2] === 'memory') {
  const before = process.resourceUsage().maxRSS
  const doc = newDoc(1)
  fill(doc)
  const update = Y.encodeStateAsUpdate(doc)
  const fresh = newDoc(2)
  Y.applyUpdate(fresh, update)
  const updates = remoteUpdates()
  const target = newDoc(3)
  applyAll(target, updates)
  console.log(`rss_before_kb=${before} peak_rss_kb=${process.resourceUsage().maxRSS}`)
} else {
  const time = (name, setup, run, reps = 7) => {
    const ctx = setup()
    run(ctx) // warm-up
    const ms = []
    for (let r = 0; r < reps; r++) {
      const t0 = process.hrtime.bigint()
      run(ctx)
      ms.push(Number(process.hrtime.bigint() - t0) / 1e6)
    }
    ms.sort((a, b) => a - b)
    console.log(`${name.padEnd(24)} ${ms[reps >> 1].toFixed(2)} ms`)
  }
  time('insert', () => null, () => fill(newDoc(1)))
  time('encode_state', () => { const d = newDoc(1); fill(d); return d }, (d) => Y.encodeStateAsUpdate(d))
  time('apply_state', () => { const d = newDoc(1); fill(d); return Y.encodeStateAsUpdate(d) }, (u) => Y.applyUpdate(newDoc(2), u))
  time('apply_remote_updates', remoteUpdates, (updates) => applyAll(newDoc(3), updates))
}
