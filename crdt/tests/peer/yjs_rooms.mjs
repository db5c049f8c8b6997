// Random rooms of yjs peers, generated from a seed, for crdt_tests to follow.
// Each case has two to four peers that change texts, arrays, maps, nested
// types, XML, rich text and sub-documents (content our maps never show but
// must carry), and a receiver that gets the peers' transaction updates the
// way a room may deliver them: late, shuffled, twice, merged or cut down.
// The transcript gives every delivery and what yjs then holds, for our
// document to reproduce byte for byte, and checks of the update utilities.
//
//   node yjs_rooms.mjs <node_modules> <seed> <cases>
//
// Lines: "case N"; "deliver U" (an update for the receiver); "check S V P"
// (the receiver's whole state, state vector and pending summary);
// "diff V U" (the receiver's update since a state vector); "whole S" (a
// peer's whole state, loaded and written back); "merge U... M";
// "diffu U V D"; "svu U V". Bytes are hex, "-" for none.

import path from 'node:path'
import { pathToFileURL } from 'node:url'

import { hex, seeded } from './seeded.mjs'

const [nodeModules, seedText, casesText] = process.argv.slice(2)
const Y = await import(pathToFileURL(path.join(nodeModules, 'yjs/dist/yjs.mjs')).href)

const { rand, int, pick } = seeded(seedText)

const words = ['a', 'bc', 'é', '😀', 'x😀y', 'ümlaut', '♭♯', 'Ω', ' ', '\n', 'long text here']
const anyValue = () => pick([
  () => int(1000) - 500,
  () => rand() * 100,
  () => pick(words),
  () => rand() < 0.5,
  () => null,
  () => ({ k: pick(words), n: int(9), deep: [1, { z: [] }] }),
  () => [pick(words), int(5)],
  () => new Uint8Array([int(256), int(256)]),
])()

const summary = (doc) => {
  const s = doc.store
  const waits = new Map()
  const wait = (client, clock) => { if (!waits.has(client) || waits.get(client) > clock) waits.set(client, clock) }
  if (s.pendingStructs) for (const [client, clock] of s.pendingStructs.missing) wait(client, clock + 1)
  if (s.pendingDs) {
    for (const [client, items] of Y.decodeUpdateV2(s.pendingDs).ds.clients) for (const d of items) wait(client, d.clock + 1)
  }
  const w = [...waits].sort((a, b) => a[0] - b[0]).map(([c, k]) => c + ':' + k).join(';')
  return `s=${s.pendingStructs ? 1 : 0},d=${s.pendingDs ? 1 : 0},w=${w || '-'}`
}

// One random change on a peer, in one transaction.
const change = (doc) => {
  const text = doc.getText('text')
  const arr = doc.getArray('arr')
  const map = doc.getMap('m')
  const frag = doc.getXmlFragment('xml')
  doc.transact(() => {
    switch (int(12)) {
      case 0: case 1: text.insert(int(text.length + 1), pick(words)); break
      case 2: if (text.length > 0) { const at = int(text.length); text.delete(at, 1 + int(Math.min(3, text.length - at))) } break
      case 3: if (text.length > 0) { const at = int(text.length); text.format(at, 1 + int(text.length - at), pick([{ bold: true }, { bold: null }, { color: '#f' + int(9) }, { n: { x: 1.5 } }])) } break
      case 4: text.insertEmbed(int(text.length + 1), pick([{ image: 'i.png' }, { n: 1e21, a: [1, 2] }])); break
      case 5: arr.insert(int(arr.length + 1), [anyValue(), anyValue()].slice(0, 1 + int(2))); break
      case 6: if (arr.length > 0) { const at = int(arr.length); arr.delete(at, 1 + int(Math.min(2, arr.length - at))) } break
      case 7: {
        const nested = pick([() => new Y.Map(), () => new Y.Array(), () => new Y.Text('in')])()
        if (rand() < 0.5) arr.insert(int(arr.length + 1), [nested]); else map.set('nested' + int(3), nested)
        if (nested instanceof Y.Map) nested.set('k' + int(3), anyValue())
        if (nested instanceof Y.Array) nested.push([anyValue()])
        break
      }
      case 8: {
        const n = map.get('nested' + int(3))
        if (n instanceof Y.Map) n.set('k' + int(3), anyValue())
        else if (n instanceof Y.Text) n.insert(0, pick(words))
        else if (n instanceof Y.Array) n.push([anyValue()])
        else map.set('v' + int(4), anyValue())
        break
      }
      case 9: if (rand() < 0.5) map.delete('nested' + int(3)); else map.delete('v' + int(4)); break
      case 10: {
        const el = new Y.XmlElement(pick(['p', 'h1']))
        frag.insert(int(frag.length + 1), [el])
        el.setAttribute('class', pick(words))
        el.insert(0, [new Y.XmlText(pick(words))])
        break
      }
      case 11: if (rand() < 0.3) map.set('sub', new Y.Doc(pick([{}, { meta: { title: 'x' } }, { autoLoad: true }, { gc: false }]))); else map.set('v' + int(4), anyValue()); break
    }
  })
}

const out = []
const cases = Number(casesText)
for (let c = 0; c < cases; c++) {
  out.push('case ' + c)
  const peers = []
  const outbox = []
  const n = 2 + int(3)
  for (let i = 0; i < n; i++) {
    const d = new Y.Doc()
    d.clientID = 1 + int(0x7ffffffe)
    d.on('update', (u, origin) => { if (origin !== 'sync') outbox.push(u) })
    peers.push(d)
  }
  const receiver = new Y.Doc()
  receiver.clientID = 0x7fffffff
  const deliver = (u) => {
    Y.applyUpdate(receiver, u)
    out.push('deliver ' + hex(u))
  }
  const steps = 10 + int(40)
  for (let s = 0; s < steps; s++) {
    const r = rand()
    if (r < 0.55) {
      change(pick(peers))
    } else if (r < 0.7) {
      const a = pick(peers); const b = pick(peers)
      if (a !== b) Y.applyUpdate(b, Y.encodeStateAsUpdate(a, Y.encodeStateVector(b)), 'sync')
    } else if (outbox.length > 0) {
      // Deliver some updates of the outbox: in any order, some twice,
      // sometimes merged first or cut down to what the receiver lacks.
      const batch = []
      const k = 1 + int(Math.min(4, outbox.length))
      for (let i = 0; i < k; i++) batch.push(outbox.splice(int(outbox.length), 1)[0])
      if (rand() < 0.2) outbox.push(batch[0])
      const how = rand()
      if (how < 0.25 && batch.length > 1) {
        const merged = Y.mergeUpdates(batch)
        out.push('merge ' + batch.map(hex).join(' ') + ' ' + hex(merged))
        deliver(merged)
      } else if (how < 0.4) {
        const u = batch[0]
        const sv = Y.encodeStateVector(receiver)
        const d = Y.diffUpdate(u, sv)
        out.push('diffu ' + hex(u) + ' ' + hex(sv) + ' ' + hex(d))
        out.push('svu ' + hex(u) + ' ' + hex(Y.encodeStateVectorFromUpdate(u)))
        deliver(d)
        for (const v of batch.slice(1)) deliver(v)
      } else {
        for (const u of batch) deliver(u)
      }
      out.push(`check ${hex(Y.encodeStateAsUpdate(receiver))} ${hex(Y.encodeStateVector(receiver))} ${summary(receiver)}`)
    }
  }
  // Everything left arrives, shuffled; then each peer's whole state.
  while (outbox.length > 0) deliver(outbox.splice(int(outbox.length), 1)[0])
  out.push(`check ${hex(Y.encodeStateAsUpdate(receiver))} ${hex(Y.encodeStateVector(receiver))} ${summary(receiver)}`)
  const sv = Y.encodeStateVector(pick(peers))
  out.push(`diff ${hex(sv)} ${hex(Y.encodeStateAsUpdate(receiver, sv))}`)
  for (const p of peers) out.push('whole ' + hex(Y.encodeStateAsUpdate(p)))
}
process.stdout.write(out.join('\n') + '\n')
