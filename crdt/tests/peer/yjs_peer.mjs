// The yjs side of the peer tests. Runs the scenario file with yjs and prints
// the transcript that crdt_tests compares with its own; then loads every
// update listed in the optional load file (one hex update per line) into a
// fresh yjs document and prints its content and re-encoded state.
//
//   node yjs_peer.mjs <node_modules> <scenarios.txt> [<load.txt>]
//
// Beyond the steps of scenarios.txt: "merge B A..." (B := mergeUpdates of the
// blobs A...), "diffu B U S" (B := diffUpdate(U, S)), "svu B U" (B :=
// encodeStateVectorFromUpdate(U)) and "pending D" (prints D's pending state).

import { readFileSync } from 'node:fs'
import path from 'node:path'
import { pathToFileURL } from 'node:url'

const [nodeModules, scenarioFile, loadFile] = process.argv.slice(2)
const Y = await import(pathToFileURL(path.join(nodeModules, 'yjs/dist/yjs.mjs')).href)

const hex = (u8) => Buffer.from(u8).toString('hex')
const unhex = (s) => new Uint8Array(Buffer.from(s === '-' ? '' : s, 'hex'))

const renderValue = (v) => {
  if (v instanceof Uint8Array) return 'b:' + hex(v)
  if (typeof v === 'boolean') return v ? 'true' : 'false'
  if (typeof v === 'string') return 's:' + v
  if (typeof v === 'number') {
    if (Number.isInteger(v) && Math.abs(v) < 2 ** 53 && !Object.is(v, -0)) return 'n:' + v
    const dv = new DataView(new ArrayBuffer(8))
    dv.setFloat64(0, v)
    return 'f:' + dv.getBigUint64(0).toString(16).padStart(16, '0')
  }
  return 'other:' + JSON.stringify(v)
}

// Maps in name order, keys in byte order, empty maps left out.
const renderContent = (doc) => {
  const parts = []
  for (const name of [...doc.share.keys()].sort()) {
    const map = doc.getMap(name)
    const keys = [...map.keys()].sort()
    if (keys.length === 0) continue
    parts.push(name + '{' + keys.map((k) => k + '=' + renderValue(map.get(k))).join(',') + '}')
  }
  return parts.join(' ')
}

const parseValue = (type, text) => {
  switch (type) {
    case 'bytes': return unhex(text)
    case 'bool': return text === 'true'
    case 'text': return text
    case 'int': return Number(text)
    case 'float': return parseFloat(text)
  }
  throw new Error('unknown value type ' + type)
}

// Whether structs and deletes wait, and for which clocks (the smallest per
// client), as crdt's PendingState tells it.
const pendingSummary = (doc) => {
  const s = doc.store
  const waits = new Map()
  const wait = (client, clock) => { if (!waits.has(client) || waits.get(client) > clock) waits.set(client, clock) }
  if (s.pendingStructs) for (const [client, clock] of s.pendingStructs.missing) wait(client, clock + 1)
  if (s.pendingDs) for (const [client, items] of Y.decodeUpdateV2(s.pendingDs).ds.clients) for (const d of items) wait(client, d.clock + 1)
  const w = [...waits].sort((a, b) => a[0] - b[0]).map(([c, k]) => c + ':' + k).join(';')
  return `s=${s.pendingStructs ? 1 : 0},d=${s.pendingDs ? 1 : 0},w=${w || '-'}`
}

const runScenario = (lines, out) => {
  const docs = new Map()
  const ums = new Map()
  const blobs = new Map([['-', new Uint8Array([0])]])
  const open = new Map() // doc name -> array of pending operations of an open transaction
  const doOrQueue = (name, op) => {
    if (open.has(name)) open.get(name).ops.push(op)
    else docs.get(name).transact(op)
  }
  for (const line of lines) {
    const [cmd, a, ...rest] = line.split(/\s+/)
    switch (cmd) {
      case 'doc': {
        const doc = new Y.Doc()
        doc.clientID = Number(rest[0])
        docs.set(a, doc)
        break
      }
      case 'begin': open.set(a, { origin: rest[0] ?? null, ops: [] }); break
      case 'commit': {
        const { origin, ops } = open.get(a)
        open.delete(a)
        docs.get(a).transact(() => ops.forEach((op) => op()), origin)
        break
      }
      case 'set': {
        const [map, key, type, text] = rest
        const value = parseValue(type, text ?? '')
        doOrQueue(a, () => docs.get(a).getMap(map).set(key, value))
        break
      }
      case 'del': {
        const [map, key] = rest
        doOrQueue(a, () => docs.get(a).getMap(map).delete(key))
        break
      }
      case 'sv': blobs.set(rest[0], Y.encodeStateVector(docs.get(a))); break
      case 'diff': blobs.set(rest[1], Y.encodeStateAsUpdate(docs.get(a), blobs.get(rest[0]))); break
      case 'send': Y.applyUpdate(docs.get(rest[0]), Y.encodeStateAsUpdate(docs.get(a), Y.encodeStateVector(docs.get(rest[0]))), 'remote'); break
      case 'apply': Y.applyUpdate(docs.get(a), blobs.get(rest[0]), rest[1] ?? 'remote'); break
      case 'hex': out.push('hex ' + a + ' ' + hex(blobs.get(a))); break
      case 'merge': blobs.set(a, Y.mergeUpdates(rest.map((b) => blobs.get(b)))); break
      case 'diffu': blobs.set(a, Y.diffUpdate(blobs.get(rest[0]), blobs.get(rest[1]))); break
      case 'svu': blobs.set(a, Y.encodeStateVectorFromUpdate(blobs.get(rest[0]))); break
      case 'pending': out.push('pending ' + a + ' ' + pendingSummary(docs.get(a))); break
      case 'um': {
        const doc = docs.get(a)
        const um = new Y.UndoManager(doc.getMap(rest[0]), { captureTimeout: 500 })
        for (const m of rest.slice(1)) um.addToScope(doc.getMap(m))
        ums.set(a, um)
        break
      }
      case 'undo': out.push('undo ' + a + ' ' + (ums.get(a).undo() !== null)); break
      case 'redo': out.push('redo ' + a + ' ' + (ums.get(a).redo() !== null)); break
      case 'stop': ums.get(a).stopCapturing(); break
      case 'wait': {
        // Time passing for the capture timeout.
        const um = ums.get(a)
        if (um.lastChange > 0) um.lastChange -= Number(rest[0])
        break
      }
      case 'dump': {
        const doc = docs.get(a)
        out.push('dump ' + a + ' ' + renderContent(doc) + ' sv=' + hex(Y.encodeStateVector(doc)) + ' state=' + hex(Y.encodeStateAsUpdate(doc)))
        break
      }
      case 'same': out.push('same ' + a + ' ' + rest[0] + ' ' + (renderContent(docs.get(a)) === renderContent(docs.get(rest[0])))); break
      default: throw new Error('unknown step: ' + line)
    }
  }
}

const out = []
let current = null
const flush = () => {
  if (current === null) return
  out.push('## ' + current.name)
  try {
    runScenario(current.lines, out)
  } catch (e) {
    out.push('error ' + e.message)
  }
}
for (const raw of readFileSync(scenarioFile, 'utf8').split('\n')) {
  const line = raw.replace(/#.*/, '').trim()
  if (line === '') continue
  if (line.startsWith('scenario ')) {
    flush()
    current = { name: line.slice(9).trim(), lines: [] }
  } else {
    current.lines.push(line)
  }
}
flush()

if (loadFile) {
  out.push('## load')
  for (const line of readFileSync(loadFile, 'utf8').split('\n')) {
    if (line.trim() === '') continue
    const doc = new Y.Doc()
    doc.clientID = 999999
    try {
      Y.applyUpdate(doc, unhex(line.trim()))
      out.push(renderContent(doc) + ' state=' + hex(Y.encodeStateAsUpdate(doc)))
    } catch (e) {
      out.push('error ' + e.message)
    }
  }
}
process.stdout.write(out.join('\n') + '\n')
