"""The local test service on a loopback port; it prints "port N" when it listens.

  python3 serve.py [PORT]                          the HTTP API (api.py) and its
                                                   crash-report websocket
  python3 serve.py rooms [--port N] [--tls C K]    the live rooms (rooms.py);
                                                   commands one a line on stdin

Either part stops when its standard input closes (the test that started it
ended) or on SIGTERM.
"""

import argparse
import asyncio
import logging
import signal
import ssl
import sys
import threading


def serve_api(port):
    import api

    server = api.make_server(port)
    print("port %d" % server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    signal.signal(signal.SIGTERM, lambda *a: sys.exit(0))
    try:
        sys.stdin.read()
    finally:
        server.shutdown()


async def read_commands(parts):
    loop = asyncio.get_running_loop()
    reader = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    while True:
        line = await reader.readline()
        if not line:
            return
        words = line.decode("utf-8").split()
        answer = None
        for part in parts:
            answer = await part.command(words)
            if answer is not None:
                break
        print("ok " + answer if answer is not None else "unknown " + " ".join(words), flush=True)


async def serve_rooms():
    import rooms
    import websockets

    parser = argparse.ArgumentParser()
    parser.add_argument("parts", nargs="+", choices=["rooms"])
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    args = parser.parse_args()
    tls = None
    if args.tls:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(args.tls[0], args.tls[1])

    # Connections the tests cut on purpose are no news.
    logging.getLogger("websockets").setLevel(logging.CRITICAL)
    service = rooms.RoomService()

    async def route(ws, path=None):
        path = path if path is not None else ws.path
        if path.split("?")[0] != "/ws/":
            await ws.close(code=1008)
            return
        await service.handle(ws)

    async with websockets.serve(route, "127.0.0.1", args.port, max_size=256 * 1024 * 1024,
                                ping_interval=None, ssl=tls) as server:
        port = server.sockets[0].getsockname()[1]
        print("port %d" % port, flush=True)
        await read_commands([service])


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "rooms":
        asyncio.run(serve_rooms())
    else:
        serve_api(int(sys.argv[1]) if len(sys.argv) > 1 else 0)
