// Random rooms, generated from a seed, where yjs peers nest texts, arrays
// and maps (at any depth) in the root maps "m" and "n" and change them, and
// one document with an undo manager over both maps gets every peer's
// updates, some tracked (no origin) and some not, while it sets and removes
// keys of its own, undoes and redoes. That document is a yjs document here;
// crdt_tests plays the same part with ours (same client id, same steps) and
// must hold the same bytes after every step. The peers get what the
// document changes, so they also change the types its undo brought back.
//
//   node yjs_undo_rooms.mjs <node_modules> <seed> <cases>
//
// Lines: "case N CLIENT" (a new document with that client id and an undo
// manager over m and n, which captures until "stop"); "apply U ORIGIN" (a
// peer's update, "-" for no origin); "set MAP KEY TYPE VALUE" (int, text or
// bool) and "del MAP KEY" (local changes); "undo R" and "redo R" (R:
// whether it changed the document); "stop"; "check S" (the whole state).

import path from 'node:path'
import { pathToFileURL } from 'node:url'

import { hex, seeded } from './seeded.mjs'

const [nodeModules, seedText, casesText] = process.argv.slice(2)
const Y = await import(pathToFileURL(path.join(nodeModules, 'yjs/dist/yjs.mjs')).href)

const { rand, int, pick } = seeded(seedText)

const words = ['a', 'bc', 'é', '😀', 'x😀y', 'ümlaut', ' ', 'long text here']
const keys = ['a', 'b', 'c', 'k']
const primitive = () => pick([() => int(1000) - 500, () => pick(words), () => rand() < 0.5, () => null, () => [int(9), pick(words)]])()

// A new nested type with some content; it is filled once it is in place.
const nested = () => {
  const t = pick([() => new Y.Text(), () => new Y.Array(), () => new Y.Map()])()
  const fill = () => {
    if (t instanceof Y.Text) t.insert(0, 't' + int(100) + pick(words))
    else if (t instanceof Y.Array) t.insert(0, [primitive(), primitive()].slice(0, 1 + int(2)))
    else t.set(pick(keys), primitive())
  }
  return { t, fill }
}
const place = (put) => {
  const { t, fill } = nested()
  put(t)
  fill()
}

// Every nested type of the root maps, at any depth.
const types = (doc) => {
  const out = []
  const todo = [doc.getMap('m'), doc.getMap('n')]
  while (todo.length > 0) {
    const t = todo.pop()
    if (t !== doc.getMap('m') && t !== doc.getMap('n')) out.push(t)
    const children = t instanceof Y.Map ? [...t.values()] : t instanceof Y.Array ? t.toArray() : []
    for (const c of children) if (c instanceof Y.AbstractType) todo.push(c)
  }
  return out
}

// One random change of a peer, in one transaction.
const change = (doc) => {
  doc.transact(() => {
    const root = doc.getMap(pick(['m', 'm', 'n']))
    const all = types(doc)
    const r = rand()
    if (r < 0.25 || all.length === 0) {
      place((t) => root.set(pick(keys), t))
    } else if (r < 0.35) {
      if (rand() < 0.5) root.set(pick(keys), primitive())
      else root.delete(pick(keys))
    } else {
      const t = pick(all)
      if (t instanceof Y.Text) {
        const n = t.length
        // No formatting: a yjs document that receives formatting may tidy
        // it up in a transaction of its own, which is not what this tests.
        if (rand() < 0.6 || n === 0) t.insert(int(n + 1), pick(words))
        else { const at = int(n); t.delete(at, 1 + int(Math.min(3, n - at))) }
      } else if (t instanceof Y.Array) {
        const n = t.length
        const op = int(3)
        if (op === 0 || n === 0) t.insert(int(n + 1), [primitive()])
        else if (op === 1) { const at = int(n); t.delete(at, 1 + int(Math.min(2, n - at))) }
        else place((c) => t.insert(int(n + 1), [c]))
      } else {
        const op = int(3)
        if (op === 0) t.set(pick(keys), primitive())
        else if (op === 1) t.delete(pick(keys))
        else place((c) => t.set(pick(keys), c))
      }
    }
  })
}

const out = []
const cases = Number(casesText)
for (let c = 0; c < cases; c++) {
  const client = 1 + int(0x7ffffffe)
  out.push(`case ${c} ${client}`)
  const doc = new Y.Doc()
  doc.clientID = client
  const um = new Y.UndoManager([doc.getMap('m'), doc.getMap('n')], { captureTimeout: 1e12 })
  const peers = []
  for (let i = 0, n = 1 + int(2); i < n; i++) {
    const p = new Y.Doc()
    p.clientID = 1 + int(0x7ffffffe)
    peers.push(p)
  }
  // What a peer changes reaches the others at once and the document after
  // the step; what the document changes itself reaches the peers.
  const inbox = []
  let fromPeer = false
  for (const p of peers) {
    p.on('update', (u, origin) => {
      if (origin === 'room') return
      for (const q of peers) if (q !== p) Y.applyUpdate(q, u, 'room')
      inbox.push(u)
    })
  }
  doc.on('update', (u) => {
    if (!fromPeer) for (const p of peers) Y.applyUpdate(p, u, 'room')
  })
  const check = () => {
    out.push('check ' + hex(Y.encodeStateAsUpdate(doc)))
    while (inbox.length > 0) {
      const u = inbox.shift()
      const tracked = rand() < 0.4
      fromPeer = true
      Y.applyUpdate(doc, u, tracked ? null : 'remote')
      fromPeer = false
      out.push(`apply ${hex(u)} ${tracked ? '-' : 'remote'}`)
      out.push('check ' + hex(Y.encodeStateAsUpdate(doc)))
    }
  }
  const steps = 10 + int(40)
  for (let s = 0; s < steps; s++) {
    const r = rand()
    if (r < 0.45) {
      change(pick(peers))
    } else if (r < 0.65) {
      const map = pick(['m', 'n'])
      const key = pick(keys)
      if (rand() < 0.75) {
        const [type, value] = pick([['int', int(100)], ['text', pick(['x', 'y', 'z'])], ['bool', rand() < 0.5]])
        doc.getMap(map).set(key, value)
        out.push(`set ${map} ${key} ${type} ${value}`)
      } else {
        doc.getMap(map).delete(key)
        out.push(`del ${map} ${key}`)
      }
    } else if (r < 0.8) {
      out.push('undo ' + (um.undo() !== null))
    } else if (r < 0.9) {
      out.push('redo ' + (um.redo() !== null))
    } else {
      um.stopCapturing()
      out.push('stop')
    }
    check()
  }
  // Undo everything, then redo it.
  while (um.undo() !== null) { out.push('undo true'); check() }
  while (um.redo() !== null) { out.push('redo true'); check() }
}
process.stdout.write(out.join('\n') + '\n')
