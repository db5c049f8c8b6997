"""The local test service: starts the parts it is asked for on one loopback
port and prints "port N" when it listens. Commands for the parts come one a
line on standard input; the service stops when standard input closes.

  python3 serve.py rooms [--port N] [--tls CERT KEY]
"""

import argparse
import asyncio
import logging
import ssl
import sys

import websockets

import rooms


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


async def main():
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
    asyncio.run(main())
