"""The service's HTTP API as the desktop program's tests need it.

A small in-memory service on the standard library's threading HTTP server:
sign-in providers, the browser sign-in's start and code exchange (PKCE
S256), e-mail sign-in with mailed codes, the account, moderation, the
account's favourite tools and symbol overrides, bar verdicts, audio QR
tokens, the update feed with a package to download, and a websocket
endpoint that keeps the crash reports it receives.

Tests steer it through "/_test/..." endpoints: seed users, read the mail it
"sent", read the requests it received, script the next answers of a path
(to see the program's handling of error replies) and read crash reports.
"""

import base64
import hashlib
import json
import secrets
import socket
import struct
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, unquote, urlsplit


def now_ms():
    return int(time.time() * 1000)


def s256(verifier):
    digest = hashlib.sha256(verifier.encode()).digest()
    return base64.urlsafe_b64encode(digest).rstrip(b"=").decode()


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        # (method, path) -> the event a request held until the test lets it
        # go waits for; a reset lets every one go.
        for event in getattr(self, "held", {}).values():
            event.set()
        self.held = {}
        self.users = {}          # e-mail -> account
        self.sessions = {}       # token -> e-mail
        self.mail = {}           # e-mail -> last code mailed (any purpose)
        self.codes = {}          # e-mail -> sign-up verification code
        self.failed_codes = {}   # e-mail -> wrong tries of that code
        self.reset_codes = {}    # e-mail -> password reset code
        self.deletion_codes = {} # e-mail -> account deletion code
        self.desktop_starts = {} # one-time code -> (challenge, e-mail)
        self.blocks = {}         # e-mail -> [names]
        self.favorites = {}      # e-mail -> {"tools", "changed_at_ms"}
        self.overrides = {}      # e-mail -> {"overrides", "changed_at_ms"}
        self.invitations = {}    # e-mail -> [invitation]
        self.verdicts = []
        self.reports = []
        self.join_reports = []
        self.requests = []
        self.scripted = {}       # (method, path) -> [answer]
        self.crash_reports = []  # {"frames": [base64], "closed": bool}
        self.release = None      # the update feed's manifest
        self.package = b""
        self.next_id = 1

    def new_user(self, email, password, username="", verified=True, display_name=None):
        user = {"email": email, "password": password, "username": username, "verified": verified,
                "display_name": display_name, "id": self.next_id}
        self.next_id += 1
        self.users[email] = user
        return user

    def new_session(self, email):
        token = secrets.token_urlsafe(24)
        self.sessions[token] = email
        return token

    def mail_code(self, email, table):
        code = "%06d" % secrets.randbelow(1000000)
        table[email] = code
        self.mail[email] = code
        return code


STATE = State()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "TestService/1"

    def log_message(self, *args):
        pass

    # --- plumbing ---------------------------------------------------------

    def reply(self, status, body=b"", content_type="application/json", headers=()):
        if isinstance(body, (dict, list)):
            body = json.dumps(body).encode()
        elif isinstance(body, str):
            body = body.encode()
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def json_body(self, raw):
        try:
            return json.loads(raw.decode() or "null")
        except ValueError:
            return None

    def account(self):
        auth = self.headers.get("authorization") or ""
        if not auth.startswith("Bearer "):
            return None
        email = STATE.sessions.get(auth[len("Bearer "):])
        return STATE.users.get(email) if email else None

    def base_url(self):
        return "http://%s:%d" % self.server.server_address[:2]

    def dispatch(self):
        split = urlsplit(self.path)
        path, query = split.path, parse_qs(split.query)
        raw = self.read_body() if self.command in ("POST", "PUT", "DELETE", "PATCH") else b""
        if self.command == "GET" and path == "/ws/" and \
                (self.headers.get("Upgrade") or "").lower() == "websocket":
            return self.websocket()
        answer = None
        with STATE.lock:
            if not path.startswith("/_test/"):
                STATE.requests.append({
                    "method": self.command, "path": path, "query": split.query,
                    "headers": {k.lower(): v for k, v in self.headers.items()},
                    "body": raw.decode(errors="replace")})
                answers = STATE.scripted.get((self.command, path))
                answer = answers.pop(0) if answers else None
        if answer is not None:
            if answer.get("until_let_go"):
                with STATE.lock:
                    held = STATE.held.setdefault((self.command, path), threading.Event())
                held.wait(120)
            time.sleep(answer.get("delay_ms", 0) / 1000)
            # An answer with no status only holds the request back; the
            # service then answers it as it always does.
            if "status" in answer:
                return self.reply(answer["status"], answer.get("body", ""),
                                  answer.get("content_type", "application/json"))
        with STATE.lock:
            route = ROUTES.get((self.command, path))
            if route is None:
                for (method, prefix), handler in PREFIX_ROUTES:
                    if method == self.command and path.startswith(prefix):
                        return handler(self, path[len(prefix):], query, raw)
                return self.reply(404, {"error": "not found"})
            return route(self, query, raw)

    do_GET = do_POST = do_PUT = do_DELETE = dispatch

    # --- the crash report websocket ---------------------------------------

    def websocket(self):
        key = self.headers.get("Sec-WebSocket-Key", "")
        accept = base64.b64encode(hashlib.sha1(
            (key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11").encode()).digest()).decode()
        self.send_response(101)
        self.send_header("Upgrade", "websocket")
        self.send_header("Connection", "Upgrade")
        self.send_header("Sec-WebSocket-Accept", accept)
        self.end_headers()
        self.wfile.flush()
        report = {"frames": [], "closed": False, "query": urlsplit(self.path).query}
        with STATE.lock:
            STATE.crash_reports.append(report)
        self.connection.settimeout(5)
        try:
            while True:
                head = self.rfile.read(2)
                if len(head) < 2:
                    break
                opcode, length = head[0] & 0x0F, head[1] & 0x7F
                if length == 126:
                    length = struct.unpack(">H", self.rfile.read(2))[0]
                elif length == 127:
                    length = struct.unpack(">Q", self.rfile.read(8))[0]
                mask = self.rfile.read(4) if head[1] & 0x80 else b"\0\0\0\0"
                data = bytes(b ^ mask[i % 4] for i, b in enumerate(self.rfile.read(length)))
                with STATE.lock:
                    if opcode == 0x2:
                        report["frames"].append(base64.b64encode(data).decode())
                    elif opcode == 0x8:
                        report["closed"] = True
                if opcode == 0x8:
                    self.wfile.write(b"\x88\x00")
                    break
        except (OSError, socket.timeout):
            pass
        self.close_connection = True


# --- the test's own controls ----------------------------------------------

def test_reset(h, q, raw):
    STATE.reset()
    h.reply(200, {})


def test_users(h, q, raw):
    body = h.json_body(raw)
    user = STATE.new_user(body["email"], body["password"], body.get("username", ""),
                          body.get("verified", True), body.get("display_name"))
    # "typed_email": the account's deletion asks for the address typed
    # instead of mailing a code.
    user["deletion"] = body.get("deletion", "code")
    token = STATE.new_session(user["email"])
    h.reply(200, {"token": token})


def test_mail(h, q, raw):
    email = q.get("email", [""])[0]
    h.reply(200, {"code": STATE.mail.get(email)})


def test_requests(h, q, raw):
    h.reply(200, {"requests": STATE.requests})


def test_script(h, q, raw):
    body = h.json_body(raw)
    answer = {k: body[k] for k in ("status", "body", "content_type", "delay_ms", "until_let_go") if k in body}
    if answer.get("until_let_go"):
        STATE.held[(body["method"], body["path"])] = threading.Event()
    for _ in range(body.get("times", 1)):
        STATE.scripted.setdefault((body["method"], body["path"]), []).append(answer)
    h.reply(200, {})


def test_let_go(h, q, raw):
    body = h.json_body(raw)
    STATE.held.setdefault((body["method"], body["path"]), threading.Event()).set()
    h.reply(200, {})


def test_crash_reports(h, q, raw):
    h.reply(200, {"reports": STATE.crash_reports})


def test_release(h, q, raw):
    body = h.json_body(raw)
    STATE.package = base64.b64decode(body.pop("package_base64", ""))
    STATE.release = body
    h.reply(200, {})


def test_invitations(h, q, raw):
    body = h.json_body(raw)
    STATE.invitations[body["email"]] = body["invitations"]
    h.reply(200, {})


def test_state(h, q, raw):
    email = q.get("email", [""])[0]
    user = STATE.users.get(email)
    h.reply(200, {"user": user, "blocks": STATE.blocks.get(email, []),
                  "favorites": STATE.favorites.get(email), "overrides": STATE.overrides.get(email),
                  "verdicts": STATE.verdicts, "reports": STATE.reports, "join_reports": STATE.join_reports})


# --- sign-in ----------------------------------------------------------------

def providers(h, q, raw):
    h.reply(200, {"email": True, "google": True, "apple_web": False})


def dev_login(h, q, raw):
    persona = q.get("persona", [""])[0]
    if not persona:
        return h.reply(400, "persona missing", "text/plain")
    email = persona + "@dev.test"
    user = STATE.users.get(email) or STATE.new_user(email, secrets.token_hex(8), persona)
    h.reply(200, {"token": STATE.new_session(email), "email": email, "username": user["username"]})


def desktop_start(h, q, raw):
    port, challenge, state = (q.get(k, [""])[0] for k in ("port", "challenge", "state"))
    provider = q.get("provider", [""])[0]
    if provider not in ("google", "apple") or not port.isdigit() or len(challenge) != 43:
        return h.reply(400, "bad start", "text/plain")
    email = provider + "-user@example.test"
    if email not in STATE.users:
        STATE.new_user(email, secrets.token_hex(8), provider + "_user")
    code = secrets.token_urlsafe(12)
    STATE.desktop_starts[code] = (challenge, email)
    h.reply(302, "", "text/plain",
            [("Location", "http://127.0.0.1:%s/callback?code=%s&state=%s" % (port, code, state))])


def desktop_exchange(h, q, raw):
    body = h.json_body(raw) or {}
    start = STATE.desktop_starts.pop(body.get("code"), None)
    if not start or s256(body.get("verifier", "")) != start[0]:
        return h.reply(400, {"error": "invalid_grant"})
    email = start[1]
    user = STATE.users[email]
    h.reply(200, {"token": STATE.new_session(email), "email": email, "username": user["username"],
                  "display_name": user["display_name"], "needs_username": not user["username"]})


def signup(h, q, raw):
    body = h.json_body(raw) or {}
    email = body.get("email", "")
    if "@" not in email:
        return h.reply(422, "Enter a valid e-mail address.", "text/plain")
    if body.get("password") != body.get("password_confirmation"):
        return h.reply(422, "The passwords do not match.", "text/plain")
    if len(body.get("password", "")) < 8:
        return h.reply(422, "Use at least 8 characters for the password.", "text/plain")
    if email in STATE.users:
        return h.reply(409, "An account with that e-mail already exists.", "text/plain")
    STATE.new_user(email, body["password"], body.get("username", ""), verified=False)
    STATE.mail_code(email, STATE.codes)
    h.reply(200, {"verification_required": True, "email": email})


def login(h, q, raw):
    body = h.json_body(raw) or {}
    user = STATE.users.get(body.get("email"))
    if not user or user["password"] != body.get("password"):
        return h.reply(401, "Invalid e-mail or password.", "text/plain")
    if not user["verified"]:
        return h.reply(403, {"error": "email_not_verified"})
    h.reply(200, {"session_id": STATE.new_session(user["email"])})


def verify(h, q, raw):
    body = h.json_body(raw) or {}
    email = body.get("email", "")
    if STATE.failed_codes.get(email, 0) >= 5:
        return h.reply(429, "too_many_attempts", "text/plain")
    if email not in STATE.codes or STATE.codes[email] != body.get("code"):
        STATE.failed_codes[email] = STATE.failed_codes.get(email, 0) + 1
        return h.reply(400, "invalid_code", "text/plain")
    del STATE.codes[email]
    STATE.users[email]["verified"] = True
    h.reply(200, {"session_id": STATE.new_session(email)})


def resend(h, q, raw):
    email = (h.json_body(raw) or {}).get("email", "")
    if email in STATE.users and not STATE.users[email]["verified"]:
        STATE.failed_codes.pop(email, None)
        STATE.mail_code(email, STATE.codes)
    h.reply(200, {})


def forgot(h, q, raw):
    email = (h.json_body(raw) or {}).get("email", "")
    if email in STATE.users:
        STATE.mail_code(email, STATE.reset_codes)
    h.reply(200, {})


def reset_password(h, q, raw):
    body = h.json_body(raw) or {}
    email = body.get("email", "")
    if STATE.reset_codes.get(email) != body.get("code"):
        return h.reply(400, "invalid_code", "text/plain")
    if body.get("new_password") != body.get("new_password_confirmation"):
        return h.reply(422, "The passwords do not match.", "text/plain")
    del STATE.reset_codes[email]
    STATE.users[email]["password"] = body["new_password"]
    STATE.users[email]["verified"] = True
    h.reply(200, {"session_id": STATE.new_session(email)})


# --- the account --------------------------------------------------------------

def me(h, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"authenticated": False})
    h.reply(200, {"authenticated": True, "email": user["email"], "username": user["username"],
                  "display_name": user["display_name"], "needs_username": not user["username"]})


def set_username(h, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    name = (h.json_body(raw) or {}).get("username", "")
    if not name or len(name) < 3:
        return h.reply(400, {"error": "That user name is too short."})
    if any(u["username"] == name for u in STATE.users.values() if u is not user):
        return h.reply(409, {"error": "That user name is taken."})
    user["username"] = name
    h.reply(200, {"username": name})


def deletion_request(h, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    if user.get("deletion") == "typed_email":
        return h.reply(200, {"method": "typed_email"})
    STATE.mail_code(user["email"], STATE.deletion_codes)
    h.reply(200, {"method": "code", "email": user["email"]})


def deletion_verify(h, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    if STATE.deletion_codes.get(user["email"]) != (h.json_body(raw) or {}).get("code"):
        return h.reply(400, {"error": "That code is not right."})
    h.reply(200, {})


def delete_account(h, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    body = h.json_body(raw) or {}
    # Only the confirmation this account was asked for counts: the address
    # typed, or the code mailed (none mailed, none matches).
    if user.get("deletion") == "typed_email":
        confirmed = body.get("confirm_email") == user["email"]
    else:
        code = STATE.deletion_codes.get(user["email"])
        confirmed = code is not None and body.get("code") == code
    if not confirmed:
        return h.reply(400, {"error": "The confirmation does not match."})
    email = user["email"]
    del STATE.users[email]
    STATE.sessions = {t: e for t, e in STATE.sessions.items() if e != email}
    h.reply(200, {"removed": ["Account and profile", "Blocked users"]})


def invitations(h, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    h.reply(200, {"invitations": STATE.invitations.get(user["email"], [])})


def invitation_answer(h, rest, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    number, _, action = rest.partition("/")
    pending = STATE.invitations.get(user["email"], [])
    found = next((i for i in pending if str(i["id"]) == number), None)
    if found is None or action not in ("accept", "decline"):
        return h.reply(404, {"error": "There is no such invitation."})
    pending.remove(found)
    if action == "decline":
        return h.reply(200, {})
    h.reply(200, {"room_code": found["room_code"]})


def handoff(h, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    h.reply(200, {"profile_url": "%s/u/%s?handoff=%s" % (h.base_url(), user["username"], secrets.token_hex(8))})


def join_session(h, q, raw):
    body = h.json_body(raw) or {}
    if not body.get("guest_token"):
        return h.reply(403, {"message": "That guest pass is not valid."})
    STATE.join_reports.append(body)
    h.reply(200, {})


def lesson_recap(h, q, raw):
    if not h.account():
        return h.reply(401, {"error": "Sign in again."})
    body = h.json_body(raw) or {}
    h.reply(200, {"recipients": 3 if body.get("send_to_room") else 1})


# --- moderation -----------------------------------------------------------------

def blocks_get(h, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    h.reply(200, {"blocked": [{"username": n} for n in STATE.blocks.get(user["email"], [])]})


def blocks_post(h, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    name = (h.json_body(raw) or {}).get("username", "")
    if not name:
        return h.reply(400, {"error": "Name someone to block."})
    names = STATE.blocks.setdefault(user["email"], [])
    if name not in names:
        names.append(name)
    h.reply(200, {})


def blocks_delete(h, name, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    name = unquote(name)
    names = STATE.blocks.get(user["email"], [])
    if name not in names:
        return h.reply(404, {"error": "%s is not blocked." % name})
    names.remove(name)
    h.reply(200, {})


REPORT_KEYS = {"client_platform", "excerpt", "note", "reason", "reported_username", "room_code",
               "target_id", "target_kind"}


def report(h, q, raw):
    if not h.account():
        return h.reply(401, {"error": "Sign in again."})
    body = h.json_body(raw) or {}
    if set(body) != REPORT_KEYS or body["reason"] not in ("harassment", "inappropriate", "spam",
                                                          "impersonation", "other"):
        return h.reply(400, {"error": "That report is not complete."})
    STATE.reports.append(body)
    h.reply(200, {"ok": True})


# --- the account's synced lists --------------------------------------------------

def synced(table, key):
    def get(h, q, raw):
        user = h.account()
        if not user:
            return h.reply(401, {"error": "Sign in again."})
        h.reply(200, table().get(user["email"]) or {key: [] if key == "tools" else {}, "changed_at_ms": 0})

    def put(h, q, raw):
        user = h.account()
        if not user:
            return h.reply(401, {"error": "Sign in again."})
        body = h.json_body(raw) or {}
        if not isinstance(body.get("changed_at_ms"), int) or key not in body:
            return h.reply(400, {"error": "bad body"})
        stored = table().get(user["email"])
        if not stored or body["changed_at_ms"] >= stored["changed_at_ms"]:
            stored = {key: body[key], "changed_at_ms": body["changed_at_ms"]}
            table()[user["email"]] = stored
        h.reply(200, stored)
    return get, put


fav_get, fav_put = synced(lambda: STATE.favorites, "tools")
ovr_get, ovr_put = synced(lambda: STATE.overrides, "overrides")


# --- bar verdicts and audio QR tokens ----------------------------------------------

def bar_verdict(h, q, raw):
    body = h.json_body(raw)
    if not isinstance(body, dict) or body.get("verdict") not in ("up", "down"):
        return h.reply(400, {"error": "not a verdict"})
    STATE.verdicts.append(body)
    h.reply(200, {"ok": True})


def qr_tokens(h, q, raw):
    if not h.account():
        return h.reply(401, {"message": "Sign in to add audio QR codes."})
    body = h.json_body(raw) or {}
    tokens = []
    for clip in body.get("clips", []):
        base64.b64decode(clip.get("audio_base64", ""), validate=True)
        tokens.append({"audio_id": clip["audio_id"],
                       "url": "%s/a/%s" % (h.base_url(), hashlib.sha256(clip["audio_id"].encode()).hexdigest()[:12])})
    h.reply(200, {"tokens": tokens})


# --- the update feed ------------------------------------------------------------------

def client_version(h, q, raw):
    if STATE.release is None:
        return h.reply(404, {"error": "no release"})
    h.reply(200, STATE.release)


def download(h, name, q, raw):
    h.reply(200, STATE.package, "application/octet-stream")


ROUTES = {
    ("POST", "/_test/reset"): test_reset,
    ("POST", "/_test/users"): test_users,
    ("GET", "/_test/mail"): test_mail,
    ("GET", "/_test/requests"): test_requests,
    ("POST", "/_test/script"): test_script,
    ("GET", "/_test/crash_reports"): test_crash_reports,
    ("POST", "/_test/release"): test_release,
    ("POST", "/_test/let_go"): test_let_go,
    ("POST", "/_test/invitations"): test_invitations,
    ("GET", "/_test/state"): test_state,
    ("GET", "/api/auth/providers"): providers,
    ("GET", "/api/auth/dev"): dev_login,
    ("GET", "/api/auth/desktop/start"): desktop_start,
    ("POST", "/api/auth/desktop/exchange"): desktop_exchange,
    ("POST", "/api/auth/email/signup"): signup,
    ("POST", "/api/auth/email/login"): login,
    ("POST", "/api/auth/email/verify"): verify,
    ("POST", "/api/auth/email/resend"): resend,
    ("POST", "/api/auth/email/forgot-password"): forgot,
    ("POST", "/api/auth/email/reset-password/code"): reset_password,
    ("GET", "/api/user/me"): me,
    ("POST", "/api/user/username"): set_username,
    ("POST", "/api/account/delete/request"): deletion_request,
    ("POST", "/api/account/delete/verify"): deletion_verify,
    ("DELETE", "/api/account"): delete_account,
    ("GET", "/api/invitations"): invitations,
    ("POST", "/api/auth/handoff/create"): handoff,
    ("POST", "/api/join/session"): join_session,
    ("POST", "/api/teacher/lesson-recap/send"): lesson_recap,
    ("GET", "/api/moderation/blocks"): blocks_get,
    ("POST", "/api/moderation/blocks"): blocks_post,
    ("POST", "/api/moderation/report"): report,
    ("GET", "/api/user/favorite-tools"): fav_get,
    ("PUT", "/api/user/favorite-tools"): fav_put,
    ("GET", "/api/user/score-overrides"): ovr_get,
    ("PUT", "/api/user/score-overrides"): ovr_put,
    ("POST", "/api/reader/bar-verdict"): bar_verdict,
    ("POST", "/api/export/qr-tokens"): qr_tokens,
    ("GET", "/api/client/version"): client_version,
}

PREFIX_ROUTES = [
    (("DELETE", "/api/moderation/blocks/"), blocks_delete),
    (("GET", "/downloads/"), download),
]


def make_server(port=0):
    server = ThreadingHTTPServer(("127.0.0.1", port), Handler)
    server.daemon_threads = True
    return server


# --- rooms: access, invitations, recent rooms, removal ---------------------------
#
# Kept in a block of its own: the room records live beside the State's own
# fields, made again by every reset.

_reset_without_rooms = State.reset


def _reset_with_rooms(self):
    _reset_without_rooms(self)
    self.rooms = {}          # code -> {"owner", "invite_only", "read_only_code", "room_name", "invites", "created_ms"}
    self.recent_rooms = {}   # e-mail -> [recent room]
    self.next_invitation = 1


State.reset = _reset_with_rooms
_reset_with_rooms(STATE)


def _room_code_ok(code):
    return 0 < len(code) <= 32 and code.isascii() and code.isalnum()


def _user_named(name):
    for user in STATE.users.values():
        if user["username"].lower() == name.strip().lower():
            return user
    return None


def _own_room(h, user, code):
    """The room of the code when the user may change it (made on first use); else a reply was sent."""
    if not _room_code_ok(code):
        h.reply(400, {"error": "That is not a room code."})
        return None
    room = STATE.rooms.setdefault(code, {"owner": user["email"], "invite_only": False, "read_only_code": False,
                                         "room_name": "", "invites": [], "created_ms": now_ms()})
    if room["owner"] != user["email"]:
        h.reply(403, {"error": "Only the room's owner can do that."})
        return None
    return room


def room_post(h, rest, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    code, _, action = rest.partition("/")
    body = h.json_body(raw)
    if not isinstance(body, dict):
        return h.reply(400, {"error": "That request is not complete."})
    if action == "access":
        if not isinstance(body.get("invite_only"), bool) or not isinstance(body.get("read_only_code"), bool) \
                or not isinstance(body.get("room_name"), str):
            return h.reply(400, {"error": "Could not set who may join this room."})
        room = _own_room(h, user, code)
        if room is None:
            return
        room.update({k: body[k] for k in ("invite_only", "read_only_code", "room_name")})
        return h.reply(200, {})
    if action in ("info", "info/from-score"):
        # The owner's edit of the details, or the details of the score the
        # room was made from; both replace what the room had.
        if not isinstance(body.get("title"), str) or not isinstance(body.get("tags"), list) \
                or not isinstance(body.get("notes", ""), str):
            return h.reply(400, {"error": "That request is not complete."})
        room = _own_room(h, user, code)
        if room is None:
            return
        room["info"] = body
        return h.reply(200, body if action == "info/from-score" else {})
    if action in ("archive", "unarchive"):
        # The flag of the room among the account's recent rooms.
        for recent in STATE.recent_rooms.get(user["email"], []):
            if recent["room_code"] == code:
                recent["archived"] = action == "archive"
                return h.reply(200, {})
        return h.reply(404, {"error": "That room is not among your rooms."})
    if action == "invite":
        invites = body.get("invites")
        if not isinstance(invites, list):
            return h.reply(400, {"error": "That request is not complete."})
        room = _own_room(h, user, code)
        if room is None:
            return
        results = []
        for invite in invites:
            name = invite.get("username", "") if isinstance(invite, dict) else ""
            invited = _user_named(name) if name else None
            if invited is None:
                results.append({"username": name, "status": "not_found"})
                continue
            if any(i["username"] == invited["username"] for i in room["invites"]):
                results.append({"username": name, "status": "already_invited"})
                continue
            room["invites"].append({"username": invited["username"], "can_edit": bool(invite.get("can_edit")),
                                    "status": "pending", "id": STATE.next_invitation})
            STATE.invitations.setdefault(invited["email"], []).append(
                {"id": STATE.next_invitation, "room_code": code, "from": user["username"] or "Someone",
                 "room_name": body.get("room_name") or None})
            STATE.next_invitation += 1
            results.append({"username": name, "status": "invited"})
        return h.reply(200, {"results": results})
    h.reply(404, {"error": "not found"})


def room_get(h, rest, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    code, _, action = rest.partition("/")
    if code == "library" and not action:
        # The rooms the user owns, as room cards.
        cards = [{"room_code": c, "room_name": r["room_name"] or None, "hosted": True,
                  "owner_name": user["username"], "members": [], "info": r.get("info", {}),
                  "created_ms": r["created_ms"], "last_joined_ms": _last_joined_ms(user, c)}
                 for c, r in STATE.rooms.items() if r["owner"] == user["email"]]
        return h.reply(200, {"rooms": cards})
    room = STATE.rooms.get(code)
    if action != "invitations" or room is None:
        return h.reply(404, {"error": "There is no such room."})
    if room["owner"] != user["email"]:
        return h.reply(403, {"error": "Only the room's owner can do that."})
    h.reply(200, {"invitations": [{k: i[k] for k in ("username", "can_edit", "status", "id")}
                                  for i in room["invites"]]})


def invitation_delete(h, user, code, number):
    """The owner withdraws an invitation: gone from the room and from the invitee's list."""
    room = STATE.rooms.get(code)
    if room is None:
        return h.reply(404, {"error": "There is no such room."})
    if room["owner"] != user["email"]:
        return h.reply(403, {"error": "Only the room's owner can do that."})
    kept = [i for i in room["invites"] if str(i["id"]) != number]
    if len(kept) == len(room["invites"]):
        return h.reply(404, {"error": "There is no such invitation."})
    room["invites"] = kept
    for pending in STATE.invitations.values():
        pending[:] = [i for i in pending if str(i["id"]) != number]
    h.reply(200, {})


def room_delete(h, rest, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    code, _, tail = rest.partition("/invitations/")
    if tail:
        return invitation_delete(h, user, code, tail)
    room = STATE.rooms.get(rest)
    if room is None:
        return h.reply(404, {"error": "There is no such room."})
    if room["owner"] != user["email"]:
        return h.reply(403, {"error": "Only the room's owner can delete it."})
    del STATE.rooms[rest]
    for rooms in STATE.recent_rooms.values():
        rooms[:] = [r for r in rooms if r["room_code"] != rest]
    h.reply(200, {})


def recent_rooms_get(h, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    h.reply(200, {"rooms": STATE.recent_rooms.get(user["email"], [])})


def recent_rooms_post(h, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    body = h.json_body(raw)
    if not isinstance(body, dict) or not _room_code_ok(body.get("room_code", "")):
        return h.reply(400, {"error": "That is not a room code."})
    rooms = STATE.recent_rooms.setdefault(user["email"], [])
    earlier = list(rooms)
    rooms[:] = [r for r in rooms if r["room_code"] != body["room_code"]]
    if body.get("hosted") is True and body["room_code"] not in STATE.rooms:
        # A room the account hosts and the service had not heard of: it is the account's.
        STATE.rooms[body["room_code"]] = {"owner": user["email"], "invite_only": False, "read_only_code": False,
                                          "room_name": body.get("room_name") or "", "invites": [],
                                          "created_ms": now_ms()}
    room = STATE.rooms.get(body["room_code"], {})
    # A room the service knows keeps the day it was made; another is dated
    # by the account's first visit to it.
    created = room.get("created_ms") or next((r["created_ms"] for r in earlier if r["room_code"] == body["room_code"]),
                                             now_ms())
    rooms.insert(0, {"room_code": body["room_code"], "joined_as": body.get("joined_as", ""),
                     "room_name": body.get("room_name"), "hosted": bool(body.get("hosted")),
                     "last_joined_ms": now_ms(), "archived": False, "members": [],
                     "owner_name": (_owner_name(room) if room else None), "created_ms": created})
    h.reply(200, {"rooms": rooms})


def _last_joined_ms(user, code):
    return next((r["last_joined_ms"] for r in STATE.recent_rooms.get(user["email"], []) if r["room_code"] == code), 0)


def _owner_name(room):
    owner = STATE.users.get(room["owner"])
    return owner["username"] if owner else None


ROUTES.update({
    ("GET", "/api/rooms/recent"): recent_rooms_get,
    ("POST", "/api/rooms/recent"): recent_rooms_post,
})
PREFIX_ROUTES.extend([
    (("POST", "/api/rooms/"), room_post),
    (("GET", "/api/rooms/"), room_get),
    (("DELETE", "/api/rooms/"), room_delete),
    (("POST", "/api/invitations/"), invitation_answer),
])


# --- teaching: the workshops an account hosts ---------------------------------
#
# A block of its own like the rooms': the records are made again by every reset.

_reset_without_teaching = State.reset


def _reset_with_teaching(self):
    _reset_without_teaching(self)
    self.workshops = {}      # e-mail -> [workshop as the service sends it]


State.reset = _reset_with_teaching
_reset_with_teaching(STATE)


def test_workshops(h, q, raw):
    body = h.json_body(raw)
    STATE.workshops[body["email"]] = body["workshops"]
    h.reply(200, {})


def workshops_hosting(h, q, raw):
    user = h.account()
    if not user:
        return h.reply(401, {"error": "Sign in again."})
    h.reply(200, {"workshops": STATE.workshops.get(user["email"], [])})


ROUTES.update({
    ("POST", "/_test/workshops"): test_workshops,
    ("GET", "/api/workshops/hosting-active"): workshops_hosting,
})


# --- teaching: the roster ------------------------------------------------------

_reset_without_roster = State.reset


def _reset_with_roster(self):
    _reset_without_roster(self)
    self.students = {}       # teacher's e-mail -> [student]
    self.lessons = {}        # student id -> [lesson]
    self.next_student = 1


State.reset = _reset_with_roster
_reset_with_roster(STATE)


def _teacher_students(h):
    user = h.account()
    if not user:
        h.reply(401, {"message": "Sign in again."})
        return None
    return STATE.students.setdefault(user["email"], [])


def students_get(h, q, raw):
    students = _teacher_students(h)
    if students is not None:
        h.reply(200, {"students": students})


def students_post(h, q, raw):
    students = _teacher_students(h)
    if students is None:
        return
    body = h.json_body(raw) or {}
    name = (body.get("student_name") or "").strip()
    if not name:
        return h.reply(400, {"message": "Enter the student's name."})
    # A student's join link admits its holder to the room: only the room's
    # owner hands one out (a room the service has not heard of becomes the
    # teacher's, as its other calls make it).
    code = body.get("room_code") or ""
    if not isinstance(code, str) or not _room_code_ok(code):
        return h.reply(400, {"message": "Pick a room for this student."})
    room = STATE.rooms.setdefault(code, {"owner": h.account()["email"], "invite_only": False,
                                         "read_only_code": False, "room_name": "", "invites": [],
                                         "created_ms": now_ms()})
    if room["owner"] != h.account()["email"]:
        return h.reply(403, {"message": "Only the room's host can add students to it."})
    sid = STATE.next_student
    STATE.next_student += 1
    slug = "%s-%d" % (name.lower().replace(" ", "-"), sid)
    student = {"id": sid, "student_name": name, "note": body.get("note") or "", "slug": slug,
               "join_url": "%s/join/%s" % (h.base_url(), slug), "room_code": code,
               "claimed": False, "lessons_count": 0, "audio_pins_count": 0, "annotations_count": 0,
               "last_score_title": None}
    students.insert(0, student)
    h.reply(200, student)


def student_scores(h, rest, q, raw):
    students = _teacher_students(h)
    if students is None:
        return
    sid, _, tail = rest.partition("/")
    if tail != "scores" or not sid.isdigit():
        return h.reply(404, {"message": "not found"})
    for student in students:
        if student["id"] == int(sid):
            return h.reply(200, {"student": student, "lessons": STATE.lessons.get(int(sid), [])})
    h.reply(404, {"message": "That student is not on your roster."})


ROUTES.update({
    ("GET", "/api/teacher/students"): students_get,
    ("POST", "/api/teacher/students"): students_post,
})
PREFIX_ROUTES.extend([
    (("GET", "/api/teacher/students/"), student_scores),
])


# --- a student's join link and the free student pass -------------------------

_reset_without_student_passes = State.reset


def _reset_with_student_passes(self):
    _reset_without_student_passes(self)
    self.guest_passes = {}   # guest token -> (teacher's e-mail, student id)
    self.guest_lessons = {}  # guest token -> the lesson it is in
    self.next_lesson = 0
    self.claims = []         # {"email", "slug", "room_code"}


State.reset = _reset_with_student_passes
_reset_with_student_passes(STATE)


def _student_of_slug(slug):
    for teacher, students in STATE.students.items():
        for student in students:
            if student["slug"] == slug:
                return teacher, student
    return None, None


def join_resolve(h, rest, q, raw):
    teacher, student = _student_of_slug(rest)
    if student is None:
        return h.reply(404, {"message": "This lesson link is not valid any more."})
    guest = secrets.token_hex(8)
    STATE.guest_passes[guest] = (teacher, student["id"])
    user = STATE.users.get(teacher) or {}
    h.reply(200, {"kind": "lesson", "student_name": student["student_name"], "room_code": student["room_code"],
                  "slug": student["slug"], "guest_token": guest,
                  "teacher_name": user.get("display_name") or user.get("username") or ""})


def join_claim(h, q, raw):
    body = h.json_body(raw) or {}
    teacher, sid = STATE.guest_passes.get(body.get("guest_token") or "", (None, None))
    _, student = _student_of_slug(body.get("slug") or "")
    if student is None or student["id"] != sid:
        return h.reply(403, {"message": "That guest pass is not valid."})
    email = (body.get("email") or "").strip()
    name, at, domain = email.partition("@")
    if not name or not at or "." not in domain:
        return h.reply(400, {"message": "Enter a valid email address."})
    student["claimed"] = True
    STATE.claims.append({"email": email, "slug": student["slug"], "room_code": body.get("room_code") or ""})
    h.reply(200, {"message": "Your student pass is ready. Sign in with %s at home to find your marked score." % email})


def join_session_counted(h, q, raw):
    """A guest's report of a lesson: joining starts one on the student's
    roster record, leaving gives it the score, its marks and voice notes."""
    body = h.json_body(raw) or {}
    teacher, sid = STATE.guest_passes.get(body.get("guest_token") or "", (None, None))
    _, student = _student_of_slug(body.get("slug") or "")
    if student is not None and student["id"] == sid:
        lessons = STATE.lessons.setdefault(sid, [])
        if not body.get("ended"):
            STATE.next_lesson += 1
            lesson = {"id": STATE.next_lesson, "room_code": body.get("room_code") or "", "score_title": "",
                      "audio_pins_count": 0, "annotations_count": 0,
                      "started_at": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime()), "ended_at": None}
            lessons.insert(0, lesson)
            STATE.guest_lessons[body["guest_token"]] = lesson
        else:
            lesson = STATE.guest_lessons.pop(body["guest_token"], None)
            if lesson is not None:
                lesson.update({"score_title": body.get("score_title") or "",
                               "audio_pins_count": int(body.get("audio_pins_count") or 0),
                               "annotations_count": int(body.get("annotations_count") or 0),
                               "ended_at": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime())})
        student["lessons_count"] = len(lessons)
        student["audio_pins_count"] = sum(l["audio_pins_count"] for l in lessons)
        student["annotations_count"] = sum(l["annotations_count"] for l in lessons)
        titles = [l["score_title"] for l in lessons if l["score_title"]]
        student["last_score_title"] = titles[0] if titles else None
    join_session(h, q, raw)


ROUTES.update({
    ("POST", "/api/join/claim"): join_claim,
    ("POST", "/api/join/session"): join_session_counted,
})
PREFIX_ROUTES.extend([
    (("GET", "/api/join/resolve/"), join_resolve),
])
