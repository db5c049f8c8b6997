"""The live-room side of the local test service.

A room is created by the first message InitRoom and joined with JoinRoom;
its creator is its host. The service keeps the room's PDF and every document
update it was sent, in order (Yjs updates apply in any order and twice
without harm, so the log is the room's document). A member that joins is
answered with RoomState (the PDF and the first update) followed by a
SyncUpdate for each later one; every SyncUpdate from a member goes into the
log and to the other members, and every other message is passed on to the
other members with the names of its sender set to the member's own (a guest
without a token, whom the service knows by no name of its own, keeps the
names it gives, but may not give one the service knows for a member). What
only the service sends (RoomState, Error, Presence, SessionEnded, HostStatus
and the like) is refused from members, and so is what only the host sends
(its metronome and auditions) from anyone else. After each join and leave
every member is sent the Presence list.

A member's name is its auth token (no token: "guest-N"); the tests sign in
as the name they want. A lesson's guest token, once the service has been
told of it, admits the student to that room alone under the student's name.
Members marked read-only are told so, again when they come back, and their
document updates are refused here, which only the service can do (and
counted). A member's Resync, whose state vector asks for what it lacks, is
answered with a SyncUpdate of each update of the log that its connection has
not carried either way, or, when there is none, with one that carries
nothing: a member has everything its connection carried.

Commands, one a line on standard input, each answered with a line that
begins with "ok":
  drop ROOM [NAME]          cut the connections of the room, or of one member
                            (no close frame)
  ignore ROOM NAME          stop reading the member's connection: what it sends,
                            pings too, goes unanswered and is lost with that
                            connection, while the room's frames still reach it
  silent ROOM NAME          the same, and nothing more is sent to it (TCP stays up)
  hole ROOM NAME            a half-open link: the member's frames are read (so its
                            pings are answered) and thrown away, and nothing more
                            is sent to it
  refuse ROOM               refuse later joins of the room with an Error
  error ROOM TEXT           send Error to every member
  end ROOM REASON TEXT      send SessionEnded
  readonly ROOM NAME 0|1    send ReadOnly to the member and refuse its updates,
                            on its later connections too
  raw ROOM HEX              send the bytes as one binary frame to every member
  text ROOM TEXT            send a text frame to every member
  guest ROOM TOKEN NAME     a lesson's guest token: it admits NAME to ROOM
  stats ROOM                answer with a JSON object of the room's state
"""

import asyncio
import json
import struct

INIT_ROOM, JOIN_ROOM, ROOM_STATE, SYNC_UPDATE, VIEWPORT_UPDATE = 0, 1, 2, 3, 4
ERROR, UPDATE_REQUIRED, CRASH_REPORT, REQUEST_TO_PRESENT, RESYNC, PRESENCE = 5, 6, 7, 8, 9, 10
RESERVED_12, SESSION_ENDED, READ_ONLY, HOST_STATUS, PRESENTER_FLASH = 12, 13, 14, 15, 16
ROOM_MARKUPS, PAGE_LAYOUT, MARKUP_ARRIVAL_FLASH, METRONOME_STATE, METRONOME_MUTE = 17, 18, 19, 20, 21
PAGE_LAYOUT_BOOK, ROOM_HOST_TIER, AUDITION_STATE, AUDITION_NOTE_TAP, AUDITION_MUTE = 22, 23, 24, 25, 26
METRONOME_PULSE, CHORD_AUDITION = 27, 28

# What only the service sends; a member's frame of these goes nowhere.
SERVICE_ONLY = {INIT_ROOM, JOIN_ROOM, ROOM_STATE, ERROR, UPDATE_REQUIRED, CRASH_REPORT, PRESENCE, RESERVED_12,
                SESSION_ENDED, READ_ONLY, HOST_STATUS, ROOM_MARKUPS, ROOM_HOST_TIER}
# What only the room's host sends: its metronome and its auditions.
HOST_ONLY = {METRONOME_STATE, METRONOME_PULSE, AUDITION_STATE, AUDITION_NOTE_TAP, CHORD_AUDITION}
# The variants that name their sender (in this many texts) after the room code.
SENDER_NAMES = {VIEWPORT_UPDATE: 1, REQUEST_TO_PRESENT: 2, PRESENTER_FLASH: 1, PAGE_LAYOUT: 1, MARKUP_ARRIVAL_FLASH: 1,
                METRONOME_STATE: 1, METRONOME_MUTE: 1, PAGE_LAYOUT_BOOK: 1, AUDITION_STATE: 1, AUDITION_NOTE_TAP: 1,
                AUDITION_MUTE: 1, METRONOME_PULSE: 1, CHORD_AUDITION: 1}


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, n):
        if self.at + n > len(self.data):
            raise ValueError("message ends early")
        out = self.data[self.at:self.at + n]
        self.at += n
        return out

    def u32(self):
        return struct.unpack("<I", self.take(4))[0]

    def u64(self):
        return struct.unpack("<Q", self.take(8))[0]

    def blob(self):
        return bytes(self.take(self.u64()))

    def text(self):
        return self.blob().decode("utf-8")

    def optional_text(self):
        tag = self.take(1)[0]
        if tag == 0:
            return None
        if tag != 1:
            raise ValueError("bad option tag")
        return self.text()


def u32(v):
    return struct.pack("<I", v)


def blob(b):
    return struct.pack("<Q", len(b)) + b


def text(s):
    return blob(s.encode("utf-8"))


def sync_update(room_code, delta):
    return u32(SYNC_UPDATE) + text(room_code) + blob(delta)


def room_state(pdf, state):
    return u32(ROOM_STATE) + blob(pdf) + blob(state)


def presence(room_code, users):
    out = u32(PRESENCE) + text(room_code) + struct.pack("<Q", len(users))
    for user in users:
        out += text(user)
    return out


# A Yjs update that carries nothing: no structs, no deletions.
EMPTY_UPDATE = b"\x00\x00"


def error(message):
    return u32(ERROR) + text(message)


def session_ended(reason, message):
    return u32(SESSION_ENDED) + u32(reason) + text(message)


def flag(index, value):
    return u32(index) + bytes([1 if value else 0])


def sender_names(data):
    """The room code, the sender's names and the rest of a frame that names
    its sender; raises when it does not read."""
    r = Reader(data)
    kind = r.u32()
    room_code = r.text()
    names = [r.text() for _ in range(SENDER_NAMES[kind])]
    return room_code, names, data[r.at:]


def stamped(data, name):
    """The frame with its sender's names set to `name`; raises when it does not read."""
    room_code, names, rest = sender_names(data)
    return data[:4] + text(room_code) + text(name) * len(names) + rest


class Member:
    def __init__(self, ws, name):
        self.ws = ws
        self.name = name
        self.read_only = False
        self.known = False  # named by its token, not by what it says
        self.unheard = False  # its connection is no longer read
        self.silent = False  # nothing is sent to it
        self.deaf = False  # what it sends is read and thrown away
        self.carried = set()  # the log's updates its connection carried, by index


class Room:
    def __init__(self, code, pdf):
        self.code = code
        self.pdf = pdf
        self.log = []
        self.members = []
        self.refused = False
        self.host = None  # the creator's name
        self.read_only = set()  # the names of its read-only members
        self.refused_updates = 0  # document updates refused from them


class RoomService:
    def __init__(self):
        self.rooms = {}
        self.guests = 0
        self.connections = 0
        self.crash_reports = []
        self.guest_passes = {}  # guest token -> (room code, student's name)

    def room(self, code):
        if code not in self.rooms:
            self.rooms[code] = Room(code, b"")
        return self.rooms[code]

    async def send(self, member, data):
        if member.silent:
            return
        try:
            await member.ws.send(data)
        except Exception:
            pass

    async def announce_presence(self, room):
        users = [m.name for m in room.members]
        for member in list(room.members):
            await self.send(member, presence(room.code, users))

    async def handle(self, ws, path=None):
        self.connections += 1
        try:
            first = await ws.recv()
        except Exception:
            return
        if not isinstance(first, bytes):
            return
        r = Reader(first)
        try:
            index = r.u32()
            if index == CRASH_REPORT:
                self.crash_reports.append((r.text(), r.text(), r.text()))
                return
            if index == INIT_ROOM:
                code, pdf, state = r.text(), r.blob(), r.blob()
                token = r.optional_text()
                r.optional_text()
            elif index == JOIN_ROOM:
                code = r.text()
                token = r.optional_text()
                r.optional_text()
            else:
                return
        except (ValueError, UnicodeDecodeError):
            return

        created = False
        # A room a test's command named before any member opened it (the
        # command may come before the creator's first frame) is not open yet.
        known = self.rooms.get(code)
        if index == INIT_ROOM and (known is None or (known.host is None and not known.refused)):
            room = self.room(code)
            room.pdf = pdf
            if state:
                room.log.append(state)
            created = True
        elif code not in self.rooms or self.rooms[code].refused:
            await ws.send(error("Room " + code + " is not open"))
            return
        room = self.rooms[code]

        if token in self.guest_passes:
            pass_room, name = self.guest_passes[token]
            if pass_room != code:
                await ws.send(error("That guest pass is for another room."))
                return
        elif token:
            name = token
        else:
            self.guests += 1
            name = "guest-%d" % self.guests
        if created:
            room.host = name
        elif index == INIT_ROOM and name != room.host:
            await ws.send(error("Room " + code + " is taken"))
            return
        member = Member(ws, name)
        member.known = bool(token)
        member.read_only = name in room.read_only
        # A member that comes back replaces its connection that was no longer heard.
        for old in [m for m in room.members if m.name == name and m.unheard]:
            old.ws.transport.abort()
            room.members.remove(old)
        if index == INIT_ROOM:
            # A creator that comes back has the room's first state already.
            await ws.send(flag(HOST_STATUS, True))
            if not created:
                for update in room.log:
                    await ws.send(sync_update(code, update))
        else:
            await ws.send(room_state(room.pdf, room.log[0] if room.log else b""))
            for update in room.log[1:]:
                await ws.send(sync_update(code, update))
        member.carried = set(range(len(room.log)))
        if member.read_only:
            await ws.send(flag(READ_ONLY, True))
        room.members.append(member)
        await self.announce_presence(room)
        try:
            async for data in ws:
                if member.deaf or not isinstance(data, bytes) or len(data) < 4:
                    continue
                kind = struct.unpack("<I", data[:4])[0]
                if kind in SERVICE_ONLY or (kind in HOST_ONLY and member.name != room.host):
                    continue
                if kind in SENDER_NAMES:
                    try:
                        if member.known:
                            data = stamped(data, member.name)
                        elif set(sender_names(data)[1]) & ({m.name for m in room.members if m.known} | {room.host}):
                            continue
                    except (ValueError, UnicodeDecodeError):
                        continue
                elif kind == SYNC_UPDATE:
                    if member.read_only:
                        room.refused_updates += 1
                        continue
                    try:
                        rr = Reader(data)
                        rr.u32()
                        rr.text()
                        delta = rr.blob()
                    except (ValueError, UnicodeDecodeError):
                        continue
                    member.carried.add(len(room.log))
                    room.log.append(delta)
                elif kind == RESYNC:
                    missing = [i for i in range(len(room.log)) if i not in member.carried]
                    member.carried.update(missing)
                    for i in missing:
                        await self.send(member, sync_update(room.code, room.log[i]))
                    if not missing:
                        await self.send(member, sync_update(room.code, EMPTY_UPDATE))
                    continue
                for other in list(room.members):
                    if other is not member:
                        if kind == SYNC_UPDATE:
                            other.carried.add(len(room.log) - 1)
                        await self.send(other, data)
        except Exception:
            pass
        finally:
            if member in room.members:
                room.members.remove(member)
            await self.announce_presence(room)

    async def command(self, words):
        """Runs one command; answers the text after "ok"."""
        if not words:
            return None
        verb, args = words[0], words[1:]
        if verb not in ("drop", "ignore", "silent", "hole", "refuse", "error", "end", "readonly", "raw", "text",
                        "stats", "guest"):
            return None
        if verb == "guest":
            self.guest_passes[args[1]] = (args[0], " ".join(args[2:]))
            return "guest"
        room = self.room(args[0])
        if verb == "drop":
            cut = [m for m in room.members if len(args) < 2 or m.name == args[1]]
            for member in cut:
                member.ws.transport.abort()
            return "dropped %d" % len(cut)
        if verb in ("ignore", "silent"):
            unheard = [m for m in room.members if m.name == args[1]]
            for member in unheard:
                member.ws.transport.pause_reading()
                member.unheard = True
                member.silent = verb == "silent"
            return "%s %d" % (verb, len(unheard))
        if verb == "hole":
            holed = [m for m in room.members if m.name == args[1]]
            for member in holed:
                member.unheard = member.silent = member.deaf = True
            return "hole %d" % len(holed)
        if verb == "refuse":
            room.refused = True
            return "refused"
        if verb == "error":
            for member in list(room.members):
                await self.send(member, error(" ".join(args[1:])))
            return "sent"
        if verb == "end":
            for member in list(room.members):
                await self.send(member, session_ended(int(args[1]), " ".join(args[2:])))
            return "sent"
        if verb == "readonly":
            if args[2] == "1":
                room.read_only.add(args[1])
            else:
                room.read_only.discard(args[1])
            for member in room.members:
                if member.name == args[1]:
                    member.read_only = args[2] == "1"
                    await self.send(member, flag(READ_ONLY, member.read_only))
            return "sent"
        if verb == "raw":
            for member in list(room.members):
                await self.send(member, bytes.fromhex(args[1]))
            return "sent"
        if verb == "text":
            for member in list(room.members):
                await self.send(member, " ".join(args[1:]))
            return "sent"
        return json.dumps({
            "members": [m.name for m in room.members],
            "log": len(room.log),
            "connections": self.connections,
            "crash_reports": len(self.crash_reports),
            "refused_updates": room.refused_updates,
        })
