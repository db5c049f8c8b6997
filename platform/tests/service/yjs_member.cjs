// A room member that is a real Yjs document, for the tests: it joins a room
// of the test service with the same binary messages as the program and keeps
// its document in step. Its room message codec is written here from the
// message layout, independently of the program's.
//
//   node --experimental-websocket yjs_member.cjs NODE_MODULES URL ROOM NAME
//     commands on standard input, one a line, each answered with one line:
//       put MAP KEY HEX   set a byte value in a root map (sent to the room)
//       del MAP KEY       delete a key (sent to the room)
//       keys MAP          "keys" and the map's keys, sorted, comma-separated
//       get MAP KEY       "get" and the key's value as JSON (null when absent)
//       diff HEXSV        "diff" and the length of encodeStateAsUpdate(doc, sv)
//       sv                "sv" and the state vector in hex
//       state             "state" and encodeStateAsUpdate(doc) in hex
//       canon HEX         "canon" and the update HEX applied to a fresh
//                         document, encoded again (encodeStateAsUpdate)
//       track             "track": the member's own steps (each put or del
//                         after it) can be undone from now on
//       undo, redo        "undo"/"redo" and whether the member's own last
//                         step was undone or redone
//       status            "status" and the messages seen so far as JSON
//       last NAME [FIELD] "last" and the last message of that variant as
//                         JSON (null when none came), or its text FIELD as it is
//       send NAME JSON    send the message of that variant with the fields
//                         of the JSON object (points as [x, y])
//   node yjs_member.cjs NODE_MODULES codec
//     each line a message in hex: answers "NAME JSON HEX" with the decoded
//     variant and its re-encoding, or "fail" for bytes that do not decode

'use strict';
const path = require('path');
const readline = require('readline');

const modules = process.argv[2];
const Y = require(path.join(modules, 'yjs'));

// Field types: u8, u16, u32, u64, f32, bool, text, bytes, texts, point,
// opt(T), enum(n).
const opt = (t) => ({ opt: t });
const en = (n) => ({ en: n });
const VARIANTS = [
  ['InitRoom', [['room_code', 'text'], ['pdf_bytes', 'bytes'], ['initial_crdt_state', 'bytes'],
    ['auth_token', opt('text')], ['client_version', opt('text')]]],
  ['JoinRoom', [['room_code', 'text'], ['auth_token', opt('text')], ['client_version', opt('text')]]],
  ['RoomState', [['pdf_bytes', 'bytes'], ['initial_crdt_state', 'bytes']]],
  ['SyncUpdate', [['room_code', 'text'], ['crdt_delta', 'bytes']]],
  ['ViewportUpdate', [['room_code', 'text'], ['user', 'text'], ['page_index', 'u64'], ['cursor_pos', opt('point')],
    ['viewport_page', opt('u64')], ['viewport_center', opt('point')], ['viewport_span', opt('point')],
    ['client_screen_width', opt('f32')], ['client_screen_height', opt('f32')]]],
  ['Error', [['text', 'text']]],
  ['UpdateRequired', [['latest_version', 'text'], ['download_url', 'text'], ['message', 'text']]],
  ['CrashReport', [['user', 'text'], ['os', 'text'], ['backtrace', 'text']]],
  ['RequestToPresent', [['room_code', 'text'], ['from_user_id', 'text'], ['from_username', 'text']]],
  ['Resync', [['room_code', 'text'], ['user', 'text'], ['state_vector', 'bytes']]],
  ['Presence', [['room_code', 'text'], ['users', 'texts']]],
  ['ReplaceDocument', [['room_code', 'text'], ['pdf_bytes', 'bytes'], ['crdt_delta', 'bytes']]],
  ['Reserved12', [['value_a', 'u32'], ['value_b', 'u32'], ['flag', 'bool']]],
  ['SessionEnded', [['reason', en(4)], ['message', 'text']]],
  ['ReadOnly', [['read_only', 'bool']]],
  ['HostStatus', [['is_host', 'bool']]],
  ['PresenterFlash', [['room_code', 'text'], ['user', 'text'], ['page_index', 'u64'], ['pos', 'point'],
    ['radius_pts', 'f32']]],
  ['RoomMarkups', [['room_code', 'text'], ['crdt_state', 'bytes']]],
  ['PageLayout', [['room_code', 'text'], ['user', 'text'], ['two_page_supported', 'bool'], ['is_two_page', 'bool'],
    ['two_page_cover', 'bool']]],
  ['MarkupArrivalFlash', [['room_code', 'text'], ['user', 'text'], ['page_index', 'u16'], ['pos', 'point'],
    ['kind', 'text']]],
  ['MetronomeState', [['room_code', 'text'], ['user', 'text'], ['running', 'bool'], ['bpm', 'u16'], ['beats', 'u8'],
    ['sound', en(2)], ['accent', 'bool'], ['audience', en(3)], ['beat_index', 'u64']]],
  ['MetronomeMute', [['room_code', 'text'], ['user', 'text'], ['muted', 'bool']]],
  ['PageLayoutBook', [['room_code', 'text'], ['user', 'text'], ['is_book_mode', 'bool']]],
  ['RoomHostTier', [['room_code', 'text'], ['tier', opt(en(3))]]],
  ['AuditionState', [['room_code', 'text'], ['sender', 'text'], ['state_json', 'text']]],
  ['AuditionNoteTap', [['room_code', 'text'], ['sender', 'text'], ['tap_json', 'text']]],
  ['AuditionMute', [['room_code', 'text'], ['user', 'text'], ['muted', 'bool']]],
  ['MetronomePulse', [['room_code', 'text'], ['user', 'text'], ['pulse_json', 'text']]],
  ['ChordAudition', [['room_code', 'text'], ['sender', 'text'], ['chord_json', 'text']]],
];
const INDEX = Object.fromEntries(VARIANTS.map(([name], i) => [name, i]));

class Reader {
  constructor(bytes) {
    this.b = bytes;
    this.v = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    this.at = 0;
  }
  need(n) {
    if (this.at + n > this.b.length) throw new Error('message ends early');
  }
  read(t) {
    if (typeof t === 'object' && t.opt) {
      this.need(1);
      const tag = this.b[this.at++];
      if (tag === 0) return null;
      if (tag !== 1) throw new Error('bad option tag');
      return this.read(t.opt);
    }
    if (typeof t === 'object' && t.en) {
      const v = this.read('u32');
      if (v >= t.en) throw new Error('enumeration out of range');
      return v;
    }
    switch (t) {
      case 'u8': this.need(1); return this.b[this.at++];
      case 'u16': { this.need(2); const v = this.v.getUint16(this.at, true); this.at += 2; return v; }
      case 'u32': { this.need(4); const v = this.v.getUint32(this.at, true); this.at += 4; return v; }
      case 'u64': { this.need(8); const v = this.v.getBigUint64(this.at, true); this.at += 8; return v.toString(); }
      case 'f32': { this.need(4); const v = this.v.getFloat32(this.at, true); this.at += 4; return v; }
      case 'bool': {
        this.need(1);
        const v = this.b[this.at++];
        if (v > 1) throw new Error('bad bool');
        return v === 1;
      }
      case 'bytes': {
        const n = Number(this.read('u64'));
        this.need(n);
        const out = this.b.slice(this.at, this.at + n);
        this.at += n;
        return out;
      }
      case 'text': return new TextDecoder('utf-8', { fatal: true }).decode(this.read('bytes'));
      case 'texts': {
        const n = Number(this.read('u64'));
        const out = [];
        for (let i = 0; i < n; i++) out.push(this.read('text'));
        return out;
      }
      case 'point': return [this.read('f32'), this.read('f32')];
    }
    throw new Error('unknown type ' + t);
  }
}

class Writer {
  constructor() { this.parts = []; }
  fixed(n, f) {
    const b = new Uint8Array(n);
    f(new DataView(b.buffer));
    this.parts.push(b);
  }
  write(t, v) {
    if (typeof t === 'object' && t.opt) {
      if (v === null || v === undefined) { this.parts.push(Uint8Array.of(0)); return; }
      this.parts.push(Uint8Array.of(1));
      this.write(t.opt, v);
      return;
    }
    if (typeof t === 'object' && t.en) { this.write('u32', v); return; }
    switch (t) {
      case 'u8': this.parts.push(Uint8Array.of(v)); return;
      case 'u16': this.fixed(2, (d) => d.setUint16(0, v, true)); return;
      case 'u32': this.fixed(4, (d) => d.setUint32(0, v, true)); return;
      case 'u64': this.fixed(8, (d) => d.setBigUint64(0, BigInt(v), true)); return;
      case 'f32': this.fixed(4, (d) => d.setFloat32(0, v, true)); return;
      case 'bool': this.parts.push(Uint8Array.of(v ? 1 : 0)); return;
      case 'bytes': this.write('u64', v.length); this.parts.push(Uint8Array.from(v)); return;
      case 'text': this.write('bytes', new TextEncoder().encode(v)); return;
      case 'texts': this.write('u64', v.length); for (const s of v) this.write('text', s); return;
      case 'point': this.write('f32', v[0]); this.write('f32', v[1]); return;
    }
    throw new Error('unknown type ' + t);
  }
  bytes() {
    const n = this.parts.reduce((a, p) => a + p.length, 0);
    const out = new Uint8Array(n);
    let at = 0;
    for (const p of this.parts) { out.set(p, at); at += p.length; }
    return out;
  }
}

function decodeMessage(bytes) {
  const r = new Reader(bytes);
  const index = r.read('u32');
  if (index >= VARIANTS.length) throw new Error('variant index out of range');
  const [name, fields] = VARIANTS[index];
  const value = {};
  for (const [field, type] of fields) value[field] = r.read(type);
  return { name, value };
}

function encodeMessage(name, value) {
  const w = new Writer();
  w.write('u32', INDEX[name]);
  for (const [field, type] of VARIANTS[INDEX[name]][1]) w.write(type, value[field]);
  return w.bytes();
}

const hex = (b) => Buffer.from(b).toString('hex');
const unhex = (s) => new Uint8Array(Buffer.from(s, 'hex'));
const jsonOf = (v) => JSON.stringify(v, (k, x) => (x instanceof Uint8Array ? hex(x) : x));

function codecMode() {
  const rl = readline.createInterface({ input: process.stdin });
  rl.on('line', (line) => {
    try {
      const { name, value } = decodeMessage(unhex(line.trim()));
      console.log(name + ' ' + jsonOf(value) + ' ' + hex(encodeMessage(name, value)));
    } catch (e) {
      console.log('fail');
    }
  });
}

function memberMode(url, room, name) {
  const doc = new Y.Doc();
  const seen = {};
  const last = {};
  const ws = new WebSocket(url + (url.includes('?') ? '&' : '?') + 'dm=1');
  ws.binaryType = 'arraybuffer';
  const send = (n, v) => {
    if (ws.readyState === WebSocket.OPEN) ws.send(encodeMessage(n, v));
  };
  ws.onopen = () => {
    send('JoinRoom', { room_code: room, auth_token: name, client_version: null });
    console.log('open');
  };
  ws.onclose = () => console.log('closed');
  ws.onmessage = (event) => {
    if (!(event.data instanceof ArrayBuffer)) return;
    let m;
    try {
      m = decodeMessage(new Uint8Array(event.data));
    } catch (e) {
      return;
    }
    seen[m.name] = (seen[m.name] || 0) + 1;
    last[m.name] = m.value;
    if (m.name === 'RoomState' && m.value.initial_crdt_state.length > 0)
      Y.applyUpdate(doc, m.value.initial_crdt_state, 'room');
    if (m.name === 'SyncUpdate' || m.name === 'RoomMarkups')
      Y.applyUpdate(doc, m.value.crdt_delta || m.value.crdt_state, 'room');
  };
  doc.on('update', (update, origin) => {
    if (origin !== 'room') send('SyncUpdate', { room_code: room, crdt_delta: update });
  });
  // The member's own steps once "track" has asked for them, each a step of
  // its own; the room's are none. An undo manager keeps what its steps
  // deleted for their redo, so a member without one collects it as Yjs does.
  let undo = null;
  const own = (name) => {
    const map = doc.getMap(name);
    if (undo) undo.addToScope(map);
    return map;
  };
  const rl = readline.createInterface({ input: process.stdin });
  rl.on('line', (line) => {
    const [verb, ...args] = line.trim().split(' ');
    if (verb === 'put') {
      doc.transact(() => own(args[0]).set(args[1], unhex(args[2])));
      console.log('ok');
    } else if (verb === 'del') {
      doc.transact(() => own(args[0]).delete(args[1]));
      console.log('ok');
    } else if (verb === 'keys') {
      console.log('keys ' + Array.from(doc.getMap(args[0]).keys()).sort().join(','));
    } else if (verb === 'get') {
      const v = doc.getMap(args[0]).get(args[1]);
      console.log('get ' + JSON.stringify(v === undefined ? null : v));
    } else if (verb === 'diff') {
      console.log('diff ' + Y.encodeStateAsUpdate(doc, unhex(args[0] || '00')).length);
    } else if (verb === 'state') {
      console.log('state ' + hex(Y.encodeStateAsUpdate(doc)));
    } else if (verb === 'canon') {
      const fresh = new Y.Doc();
      Y.applyUpdate(fresh, unhex(args[0] || ''));
      console.log('canon ' + hex(Y.encodeStateAsUpdate(fresh)));
    } else if (verb === 'track') {
      if (!undo) undo = new Y.UndoManager([], { captureTimeout: 0, doc });
      console.log('track');
    } else if (verb === 'undo' || verb === 'redo') {
      const step = undo && (verb === 'undo' ? undo.undo() : undo.redo());
      console.log(verb + ' ' + (step !== null && step !== undefined));
    } else if (verb === 'sv') {
      console.log('sv ' + hex(Y.encodeStateVector(doc)));
    } else if (verb === 'send' && INDEX[args[0]] !== undefined) {
      send(args[0], JSON.parse(args.slice(1).join(' ')));
      console.log('ok');
    } else if (verb === 'last') {
      const m = last[args[0]];
      if (m !== undefined && args[1] !== undefined) console.log('last ' + m[args[1]]);
      else console.log('last ' + (m === undefined ? 'null' : jsonOf(m)));
    } else if (verb === 'status') {
      console.log('status ' + JSON.stringify({ open: ws.readyState === WebSocket.OPEN, seen }));
    } else {
      console.log('unknown');
    }
  });
  rl.on('close', () => { ws.close(); process.exit(0); });
}

if (process.argv[3] === 'codec') codecMode();
else memberMode(process.argv[3], process.argv[4], process.argv[5]);
