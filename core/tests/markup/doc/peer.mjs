// The yjs side of the markup document peer test.
//
//   node markup_doc_peer.mjs <node_modules> <update.hex> <entries.txt>
//
// Loads the update into a fresh yjs document and prints one line per live
// entry: "map<TAB>key<TAB>kind<TAB>value" (kind: bytes, bool, text, number),
// sorted. Then writes the entries of entries.txt (lines of
// "map<TAB>key<TAB>kind<TAB>value", bytes in hex) into another fresh document
// in one transaction and prints "update<TAB><hex>".

import { readFileSync } from 'node:fs'
import path from 'node:path'
import { pathToFileURL } from 'node:url'

const [nodeModules, updateFile, entriesFile] = process.argv.slice(2)
const Y = await import(pathToFileURL(path.join(nodeModules, 'yjs/dist/yjs.mjs')).href)

const hex = (u8) => Buffer.from(u8).toString('hex')
const unhex = (s) => new Uint8Array(Buffer.from(s, 'hex'))

const doc = new Y.Doc()
Y.applyUpdate(doc, unhex(readFileSync(updateFile, 'utf8').trim()))
const lines = []
for (const name of doc.share.keys()) {
  const map = doc.getMap(name)
  for (const [key, v] of map.entries()) {
    let kind = 'other'
    let text = JSON.stringify(v)
    if (v instanceof Uint8Array) { kind = 'bytes'; text = hex(v) }
    else if (typeof v === 'boolean') { kind = 'bool'; text = String(v) }
    else if (typeof v === 'string') { kind = 'text'; text = v }
    else if (typeof v === 'number') { kind = 'number'; text = String(v) }
    lines.push([name, key, kind, text].join('\t'))
  }
}
lines.sort()
for (const l of lines) console.log(l)

const out = new Y.Doc()
out.clientID = 77
const entries = readFileSync(entriesFile, 'utf8').split('\n').filter((l) => l.length > 0)
out.transact(() => {
  for (const l of entries) {
    const [name, key, kind, value] = l.split('\t')
    const v = kind === 'bytes' ? unhex(value) : kind === 'bool' ? value === 'true' : kind === 'number' ? Number(value) : value
    out.getMap(name).set(key, v)
  }
})
console.log('update\t' + hex(Y.encodeStateAsUpdate(out)))
